#include "frmConfig/CheckBox.h"

#include "core/RuntimeError.h"

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setTristate(true);
}

std::int16_t CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return Checked;
    case Qt::PartiallyChecked:
        return Grayed;
    case Qt::Unchecked:
        break;
    }
    return Unchecked;
}

void CheckBox::SetValue(std::int16_t value)
{
    switch (value) {
    case Unchecked:
        setCheckState(Qt::Unchecked);
        return;
    case Checked:
        setCheckState(Qt::Checked);
        return;
    case Grayed:
        setCheckState(Qt::PartiallyChecked);
        return;
    default:
        throw platform::RuntimeError::InvalidPropertyValue();
    }
}

// Qt's three-state box would cycle through grayed; a click here clears a
// checked box and checks any other.
void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
