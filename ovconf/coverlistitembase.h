#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// One entry of a cover list: the list's icon and text, the cover flow's picture and the
// pixel size the entry stands for. A plain record, copied whole.
class CoverListItemBase
{
public:
    CoverListItemBase() = default;
    explicit CoverListItemBase(const QString& name, const QSize& defaultSize = QSize());

    QString getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QIcon getIcon() const { return m_icon; }
    void setIcon(const QIcon& icon) { m_icon = icon; }
    QImage getCover() const { return m_cover; }
    // Keeps a deep copy, so the caller's image may change afterwards.
    void setCover(const QImage& cover);
    QSize getDefaultSize() const { return m_defaultSize; }
    void setDefaultSize(const QSize& size) { m_defaultSize = size; }

private:
    QIcon m_icon;
    QString m_name;
    QImage m_cover;
    QSize m_defaultSize;
};
