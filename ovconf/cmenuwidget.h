#pragma once

#include <QWidget>

class QEvent;
class QPushButton;

// Hands a press, release or key press meant for a menu host to the menu plug-in
// (slot 1). True when the event is of those kinds and the slot is loaded; *consumed is
// then the plug-in's answer.
bool forwardMenuInput(QObject* watched, QEvent* event, bool* consumed);

// The main window's host of the menu view (slot 1): forwards input to the plug-in and
// offers page-left, page-right and back buttons over the view. The plug-in's view
// paints; this widget never does.
class CMenuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMenuWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    // Empties slot 1: the view dies with its host.
    ~CMenuWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* leftButton() const { return m_leftButton; }
    QPushButton* rightButton() const { return m_rightButton; }
    QPushButton* backButton() const { return m_backButton; }

public slots:
    // Moves the menu view into the widget, or back here for null.
    void changeParentWidget(QWidget* parentWidget);
    // Opens the selected instrument's settings page; false when the plug-in finds none.
    // A hidden menu widget does nothing and answers true.
    bool ShowInstrumentEdit();
    void ShowSystemSettingsMenu(int pageId);
    void onLeftPage();
    void onRightPage();
    void onBackPage();
    // The plug-in's page-arrow request: bit 1 left, then bit 2 right.
    void menuPageUpdate(int menuPageUpdateFlags);
    void showBackButton(bool show);

private:
    QPushButton* makeButton(const QString& text, int x);

    QPushButton* m_leftButton = nullptr;
    QPushButton* m_rightButton = nullptr;
    QPushButton* m_backButton = nullptr;
    bool m_backButtonWanted = false;
};
