#pragma once

// A check box whose state is a number: 0 unchecked, 1 checked, 2 grayed.
// The user's clicks only toggle between checked and unchecked; grayed comes
// from code alone.

#include <QCheckBox>

#include <cstdint>

class CheckBox final : public QCheckBox {
    Q_OBJECT
public:
    static constexpr std::int16_t Unchecked = 0;
    static constexpr std::int16_t Checked = 1;
    static constexpr std::int16_t Grayed = 2;

    CheckBox(const QString& text, QWidget* parent);

    std::int16_t Value() const;
    // Throws Invalid property value for anything but 0, 1 and 2.
    void SetValue(std::int16_t value);

private:
    void nextCheckState() override;
};
