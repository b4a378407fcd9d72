// The standard controls of a dialog. Each is a CWnd attached to a control of a
// dialog built from a template: the object that GetDlgItem hands out has the
// class of its control's kind, and a dialog's member object is attached to the
// control by DDX_Control in the dialog's data exchange.
#pragma once

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/ControlNotify.h"
#include "platform/Edit.h"
#include "platform/ListCtrl.h"
#include "platform/ProgressCtrl.h"
#include "platform/ScrollBar.h"
#include "platform/SliderCtrl.h"
#include "platform/Static.h"
