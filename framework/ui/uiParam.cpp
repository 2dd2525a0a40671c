// uiParam is header-only; this unit checks that the header stands alone.
#include "framework/ui/uiParam.h"
