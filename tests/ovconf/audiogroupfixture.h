#pragma once

#include "ovconftest.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>

// What the audio-group tests script into the fake menu plug-in, and a driver for the
// modal windows they open.
namespace AudioGroupFixture {

struct Group
{
    QString name;
    QColor colour;
    // Empty for a group without audio.
    QString loudnessType;
    bool empty = true;
    bool domainNotAllowed = false;
};

// Has the menu plug-in list the groups from now on.
inline void setGroups(const QList<Group>& groups)
{
    QVariantList records;
    for (const Group& group : groups)
        records.append(QVariantMap{{"name", group.name},
                                   {"red", group.colour.red()},
                                   {"green", group.colour.green()},
                                   {"blue", group.colour.blue()},
                                   {"alpha", group.colour.alpha()},
                                   {"loudnessType", group.loudnessType},
                                   {"empty", group.empty},
                                   {"domainNotAllowed", group.domainNotAllowed}});
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryGroupList"), {QVariantMap{{"records", records}}});
}

// Has the menu plug-in list the loudness types from now on.
inline void setLoudnessTypes(const QStringList& names)
{
    QVariantList records;
    for (const QString& name : names)
        records.append(QVariantMap{{"name", name}});
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("QueryLoudnessList"), {QVariantMap{{"records", records}}});
}

// The calls of one operation that the fake plug-in of a slot recorded.
inline QStringList callsOf(int slot, const QString& operation)
{
    return OvConfTest::fakeInSlot(slot)->calls().filter(
        QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(operation) + QStringLiteral("\\(")));
}

// Acts on each modal window that opens while it lives with the next of its steps and
// records each window as its title, a message box as "title|text". A window beyond the
// steps is rejected.
class ModalSteps
{
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalSteps(QList<Step> steps = {})
        : m_steps(std::move(steps))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { act(); });
        m_timer.start();
    }
    QStringList seen() const { return m_seen; }

    static Step press(QMessageBox::StandardButton button)
    {
        return [button](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window))
                box->button(button)->click();
        };
    }

private:
    void act()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window->property("stepped").toBool())
            return;
        window->setProperty("stepped", true);
        auto* box = qobject_cast<QMessageBox*>(window);
        m_seen.append(box ? box->windowTitle() + QLatin1Char('|') + box->text() : window->windowTitle());
        if (m_steps.isEmpty()) {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            return;
        }
        m_steps.takeFirst()(window);
    }

    QList<Step> m_steps;
    QTimer m_timer;
    QStringList m_seen;
};

} // namespace AudioGroupFixture

Q_DECLARE_METATYPE(AudioGroupFixture::Group)
