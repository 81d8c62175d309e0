/*
 * Builds the boards and domains of one of two fixed configurations, chosen by isOv5Sdi() on each
 * init. The build runs in passes: the previous set is retired, new objects are registered through
 * addBoard, the domains get their output routing, and the boards load their ADC corrections before
 * the FPGA table is written. getAesReference later walks the same board list, so the order of
 * creation also fixes how synchronisation references are counted.
 */
#include "boardcontroller.h"

#include "application/debug.h"
#include "hardware/board/analogin2board.h"
#include "hardware/board/auxinboard.h"
#include "hardware/board/digitalaes6board.h"
#include "hardware/board/digitalspdifboard.h"
#include "hardware/board/monitoringboard.h"
#include "hardware/board/noboard.h"
#include "hardware/board/ov5sdi3ginboard.h"
#include "hardware/board/ov5sdianalogoutboard.h"
#include "hardware/board/ov5sdidigitaloutboard.h"
#include "hardware/cyclone.h"
#include "hardware/domain/analogdomain.h"
#include "hardware/domain/auxindomain.h"
#include "hardware/domain/digitaldomain.h"
#include "hardware/domain/digitalspdifdomain.h"
#include "hardware/domain/monitoringdomain.h"
#include "hardware/domain/sdidomain.h"
#include "hardware/hardwaresimulated.h"

#include <cstdio>

BoardController g_boardController;

namespace {

constexpr int HighestAesReference = 7;

} // namespace

// Runs while the library is loaded, before anything traces.
BoardController::BoardController()
{
    printf("uvantrel boardcontroller constructor \n");
}

void BoardController::init()
{
    TRACE_FUNCTION();
    // Without this a second init would append to the earlier boards, and lookups by name would
    // still find the old domains first.
    free();
    if (isOv5Sdi())
        createSdiVariant();
    else
        createStandardVariant();
    // A separate pass, so that every domain of the new configuration is registered before the
    // defaults are set.
    for (Domain* domain : m_domains)
        domain->initDefaultOutputRouting();
    if (isOv5Sdi())
        routeAesOutputsToSdi();
    for (Board* board : m_boards)
        board->loadAdcCorrectionFromEeprom();
    // The FPGA object exists only while the meter application runs.
    if (g_cyclone)
        g_cyclone->writeAdcCorrectionTable();
}

void BoardController::createSdiVariant()
{
    TRACE_FUNCTION();
    Board* sdi = new Ov5Sdi3gInBoard(0);
    addBoard(sdi, new SdiDomain({sdi}));
    Board* aesOut = new Ov5SdiDigitalOutBoard(1);
    addBoard(aesOut, new DigitalDomain({aesOut}));
    Board* analogOut = new Ov5SdiAnalogOutBoard(2);
    addBoard(analogOut, new AnalogDomain({analogOut}));
    Board* monitoring = new MonitoringBoard(3);
    addBoard(monitoring, new MonitoringDomain({monitoring}));
    Board* auxIn = new AuxInBoard(4);
    addBoard(auxIn, new AuxInDomain({auxIn}));
}

void BoardController::createStandardVariant()
{
    TRACE_FUNCTION();
    // Takes index 0 in the board list without adding a domain or a reference, so the analog board
    // sits at index 1.
    addBoard(new NoBoard(0), nullptr);
    Board* analog = new AnalogIn2Board(0);
    addBoard(analog, new AnalogDomain({analog}));
    Board* spdif = new DigitalSpdifBoard(0);
    addBoard(spdif, new DigitalSpdifDomain({spdif}));
    Board* aes = new DigitalAes6Board(0);
    addBoard(aes, new DigitalDomain({aes}));
}

// The SDI variant's AES outputs carry the SDI inputs one to one.
void BoardController::routeAesOutputsToSdi()
{
    TRACE_FUNCTION();
    Domain* sdi = getDomainByName(QStringLiteral("sdi"));
    Domain* aesOut = getDomainByName(QStringLiteral("digital"));
    if (!sdi || !aesOut)
        return;
    for (int channel = 0; channel < 16; ++channel) {
        aesOut->setInputDomain(channel, sdi);
        aesOut->setInputDomainIndex(channel, channel);
    }
}

// Each board passed takes its reference count off ref, and what remains is the offset within the
// board that holds it: with counts 1, 1, 1, ref 2 passes two boards and leaves 0.
AesReference BoardController::getAesReference(SyncRef ref)
{
    TRACE_FUNCTION();
    int result = AesReferenceInternal;
    int remaining = ref;
    for (const Board* board : m_boards) {
        if (remaining < board->getReferenceCount()) {
            // Only the first index is asked for, so a board's reference numbers have to be
            // consecutive.
            result = remaining + board->getReferenceIndex(0);
            break;
        }
        remaining -= board->getReferenceCount();
    }
    // Also catches a negative ref, which stops at the first board with a negative remainder.
    if (result < 0 || result > HighestAesReference) {
        printf("invalid AES reference, setting to internal\n");
        result = AesReferenceInternal;
    }
    return static_cast<AesReference>(result);
}
