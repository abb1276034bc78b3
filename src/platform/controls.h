// Every control of the platform layer, for the windows that use many of them.
#pragma once
#include "platform/combo_box.h"
#include "platform/currency_edit.h"
#include "platform/edit_helpers.h"
#include "platform/label.h"
#include "platform/look.h"
#include "platform/panel.h"
#include "platform/speed_button.h"
#include "platform/status_bar.h"
#include "platform/timer.h"
