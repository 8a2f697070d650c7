#include "frmScreensaver/Captions.h"
#include "frmScreensaver/frmScreensaver.h"

#include <QLabel>

void frmScreensaver::Timer2_Timer()
{
    CaptionIndex = static_cast<std::int16_t>(CaptionIndex + 1);
    if (CaptionIndex >= Captions::Count)
        CaptionIndex = 0;
    Label1->setText(Captions::Text(CaptionIndex));
}
