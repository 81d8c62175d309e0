#pragma once

#include "hardware/hardwaretypes.h"

#include <QList>
#include <QString>

class Board;
class Domain;
class XmlNode;
// Items belong to the global settings; a value counts reference inputs across
// all boards.
enum SyncRef : int;

// The board configuration of the meter: its boards in slot order and the audio
// domains formed from them, with lookups by index and domain name and the output
// routing of every domain in the preset file.
//
// Re-initialising retires the current boards and domains instead of deleting
// them: anyone still holding a pointer into an earlier configuration keeps a valid
// object, and rebinds by name (getDomainByName of the old domain's object name).
// Retired objects live until the controller is destroyed.
//
// No lock of its own: built, rebuilt and queried on the GUI thread.
class BoardControllerBase
{
public:
    BoardControllerBase();
    virtual ~BoardControllerBase();
    BoardControllerBase(const BoardControllerBase&) = delete;
    BoardControllerBase& operator=(const BoardControllerBase&) = delete;

    virtual void init();
    // Retires the current configuration.
    virtual void free();
    // The FPGA's reference input for a reference counted across all boards.
    virtual AesReference getAesReference(SyncRef ref);

    Board* getBoard(int index) const;
    int getBoardCount() const;
    QList<Domain*> getDomains() const;
    Domain* getDomainByName(const QString& name) const;
    int getDigitalInputsWithoutSDI() const;
    void setAnalogGain(bool on);
    void onVsync();

    void saveOutputRouting(XmlNode* parent);
    void loadOutputRouting(const XmlNode* parent);

protected:
    // Takes ownership of both; a board without a domain passes null.
    void addBoard(Board* board, Domain* domain);

    QList<Board*> m_boards;
    QList<Domain*> m_domains;
    QList<Board*> m_retiredBoards;
    QList<Domain*> m_retiredDomains;
};
