// The desk's entry points. The trigger-order service lives in the desk's
// panel library; the panels that create it export their factories here.
#include "ServiceTriggerOrder.h"
