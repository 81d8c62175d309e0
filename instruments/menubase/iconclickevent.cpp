/*
 * Gives the event shared by the icons its defaulted constructor and destructor.
 */
#include "iconclickevent.h"

IconClickEvent::IconClickEvent() = default;

IconClickEvent::~IconClickEvent() = default;
