/*
 * Each caption tick moves the shared caption index on by one, wraps it to zero after the last of
 * Captions::Count entries, and shows that caption in Label1.
 */
#include "core/Captions.h"
#include "frmScreensaver/frmScreensaver.h"
#include "qt/CoreTypes.h"
#include "core/SSaver1.h"

#include <QLabel>

void frmScreensaver::Timer2_Timer()
{
    SSaver1::Program.Show.CaptionIndex = static_cast<std::int16_t>(SSaver1::Program.Show.CaptionIndex + 1);
    if (SSaver1::Program.Show.CaptionIndex >= Captions::Count)
        SSaver1::Program.Show.CaptionIndex = 0;
    Label1->setText(ToQt(Captions::Text(SSaver1::Program.Show.CaptionIndex)));
}
