#include "platform/x11/x11set.h"

#include "platform/platform.h"

bool installX11Set(Platform&)
{
    // The X11 facilities are installed here as they are built; until then the
    // null set stays in place.
    return false;
}
