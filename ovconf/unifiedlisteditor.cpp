/*
 * A line editor that raises the global g_avoidRemoveItem for its own lifetime, caps its text at 25
 * characters and passes its events through a KeyPressEater that it creates and deletes.
 */
#include "ovconf/unifiedlisteditor.h"

#include "ovconf/keypresseater.h"
#include "ovconf/ovconfglobals.h"

namespace {

const int s_maximumNameLength = 25;

} // namespace

unifiedListEditor::unifiedListEditor(QWidget* parent)
    : QLineEdit(parent)
{
    g_avoidRemoveItem = true;
    setStyleSheet(QStringLiteral("QWidget{background-color: white;color: black;}"));
    setMaxLength(s_maximumNameLength);
    m_keyPressEater = new KeyPressEater(this);
    installEventFilter(m_keyPressEater);
}

unifiedListEditor::~unifiedListEditor()
{
    g_avoidRemoveItem = false;
    delete m_keyPressEater;
}
