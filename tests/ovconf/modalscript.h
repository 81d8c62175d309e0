#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace OvConfTest {

// Acts on each modal window that opens while it lives with the next of its steps, and
// records each window as its title, a message box as "title|text". A window beyond the
// steps is rejected.
class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(QList<Step> steps = {})
        : m_steps(std::move(steps))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { act(); });
        m_timer.start();
    }
    QStringList seen() const { return m_seen; }

    static Step answer(QMessageBox::StandardButton button)
    {
        return [button](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window))
                box->button(button)->click();
        };
    }
    // Presses Escape in the window, as the operator does.
    static Step escape()
    {
        return [](QWidget* window) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(window, &press);
        };
    }

private:
    void act()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || window->property("scripted").toBool())
            return;
        window->setProperty("scripted", true);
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

} // namespace OvConfTest
