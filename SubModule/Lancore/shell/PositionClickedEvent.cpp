/*
 * Defines the event's virtual destructor out of line, which anchors its vtable here.
 */
#include "shell/PositionClickedEvent.h"

namespace LOZ_SC_Space {

MyEventPositionClicked::~MyEventPositionClicked() = default;

} // namespace LOZ_SC_Space
