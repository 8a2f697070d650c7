/*
 * Maps the core's check-box numbers to Qt's check states and back, and replaces Qt's click cycle
 * with the core's rule for the next value.
 */
#include "linux/frmConfig/CheckBox.h"

#include "core/CheckBoxValue.h"

namespace korimbo::qt {

namespace {

Qt::CheckState stateOf(std::int16_t value)
{
    switch (core::CheckBoxValue(value)) {
    case core::Checked:
        return Qt::Checked;
    case core::Grayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

}

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // Tristate must be on for setCheckState to show the grayed state at all; clicks are routed
    // through nextCheckState instead of Qt's cycle.
    setTristate(true);
}

std::int16_t CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return core::Checked;
    case Qt::PartiallyChecked:
        return core::Grayed;
    case Qt::Unchecked:
        break;
    }
    return core::Unchecked;
}

void CheckBox::SetValue(std::int16_t value) { setCheckState(stateOf(value)); }

// Qt's three-state box would cycle through grayed.
void CheckBox::nextCheckState() { setCheckState(stateOf(core::ClickedValue(Value()))); }

}
