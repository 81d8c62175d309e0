#pragma once

// The mixing console's control-protocol client. It keeps no connection in this system.

// Closes the asynchronous console connection; nothing to close here.
void emberAsyncClose();
