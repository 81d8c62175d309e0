#pragma once

#include <QWidget>

class QKeyEvent;

// The main window as far as it is built: the host widgets of the two plug-in views side
// by side, registered with the host before the plug-ins are loaded, so that both views
// show. Its other operations do nothing yet.
class MainOvConfWindow : public QWidget
{
    Q_OBJECT

public:
    // Registers the host widgets and loads the plug-ins.
    explicit MainOvConfWindow(QWidget* parent = nullptr);
    // Hands both slots back to the application object, as the host widgets do.
    ~MainOvConfWindow() override;

    // The host widget of a slot; null for a slot that does not exist.
    QWidget* hostWidget(int slot) const;

    void configScreenMode(bool fullScreen);
    // True when the window took the key; it takes none yet.
    bool myKeyPressEvent(QKeyEvent* event);
    void setPresetTab();
    // True when the window turned to the orientation; it does not turn yet.
    bool ForceScreenRotation(bool horizontal);
    // True when the window turned; it does not turn yet.
    bool screenRotation(bool horizontal);
    // The help page of what is on screen; the window has only its start page yet.
    QString getCurrentHelpPage(bool fallback) const;
    QString getActiveGroupName() const { return m_activeGroupName; }

public slots:
    // Stores the group that the pages and the raster editor show as active.
    void setActiveGroupName(const QString& name);

signals:
    void signalSetActiveGroupName(const QString& name);

private:
    // Gives each host widget the size of the view its plug-in put into it.
    void fitHostWidgets();

    QWidget* m_hostWidgets[2] = {nullptr, nullptr};
    QString m_activeGroupName;
};
