#pragma once

// A three-state check box whose state is a number (core/CheckBoxValue.h).

#include <QCheckBox>

#include <cstdint>

namespace korimbo::qt {

class CheckBox final : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString& text, QWidget* parent);

    std::int16_t Value() const;
    // Throws Invalid property value for anything but 0, 1 and 2.
    void SetValue(std::int16_t value);

private:
    void nextCheckState() override;
};

}
