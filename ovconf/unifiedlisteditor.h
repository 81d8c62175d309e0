#pragma once

#include <QLineEdit>

class KeyPressEater;

// The in-place editor of a preset name: at most 25 characters, none that a file name
// cannot hold. While one exists, Delete removes no preset (g_avoidRemoveItem).
class unifiedListEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString editText READ editText WRITE setEditText USER true)

public:
    explicit unifiedListEditor(QWidget* parent = nullptr);
    ~unifiedListEditor() override;

    QString editText() const { return text(); }
    void setEditText(const QString& value) { setText(value); }

private:
    KeyPressEater* m_keyPressEater = nullptr;
};
