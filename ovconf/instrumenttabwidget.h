#pragma once

#include "ovconf/coverlisttabwidget.h"
#include "ovconf/grouplist.h"

#include <QString>
#include <QVector>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QPushButton;

// The page of the instruments scene: the instrument kinds the plug-in offers for the
// chosen audio group, to be dragged onto the raster. Its top row chooses the group
// (and creates or removes groups), sets an empty group's loudness type and opens the
// group's settings. A page made right after a new preset first asks for the preset's
// audio group. The slots run nested: refilling a box calls its change handler.
// GUI thread only.
class InstrumentTabWidget : public CoverListTabWidget
{
    Q_OBJECT

public:
    explicit InstrumentTabWidget(QWidget* parent = nullptr);
    ~InstrumentTabWidget() override;

    // Refills an instrument model with the current group's instruments.
    void LoadInstrumentList(QAbstractItemModel* model);
    void updateInstrumentList();
    void updateAudioGroupComboBox();
    void updateLoudnessComboBox();
    // Enables the loudness box for an empty audio group only and shows the group's
    // loudness type.
    void syncLoudnessComboboxValue();

    QComboBox* audioGroupBox() const { return m_groupBox; }
    QComboBox* loudnessBox() const { return m_loudnessBox; }
    QPushButton* settingsButton() const { return m_settingsButton; }
    QString currentGroup() const { return m_currentGroup; }
    QString currentLoudnessType() const { return m_currentLoudnessType; }
    QString newAudioGroupText() const { return m_newAudioGroupText; }
    QString removeAudioGroupText() const { return m_removeAudioGroupText; }

public slots:
    void audioGroupComboboxindexChanged(const QString& text);
    void loudnessComboboxindexChanged(const QString& text);
    void showAudioGroupSettings();
    void updateContent() override;
    // Makes the group's entry current, else the first entry.
    void setActiveGroupName(const QString& name);

protected:
    void initModel() override;
    void setupView() override;
    bool enableItemDelegate() override { return false; }

private:
    // Asks for the new preset's audio group and loudness type and applies them.
    void chooseNewPresetAudioGroup();
    QComboBox* makeBox(QComboBox*& box);
    // The group box's row of the group, else its first row; commands are no group.
    int groupEntry(const QString& name) const;
    // Opens the group's settings and closes the plug-in's menu keeping or dropping the
    // changes; true when accepted.
    bool runAudioGroupSettings();
    void newAudioGroup(const QString& previousGroup);
    void removeAudioGroup(const QString& previousGroup);

    QLabel* m_groupLabel = nullptr;
    QLabel* m_loudnessLabel = nullptr;
    QComboBox* m_groupBox = nullptr;
    QComboBox* m_loudnessBox = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QString m_currentGroup;
    QString m_currentLoudnessType;
    // Their index in this list is the group entries' user data.
    QVector<GroupList> m_groups;
    int m_groupEntries = 0;
    QString m_newAudioGroupText;
    QString m_removeAudioGroupText;
};
