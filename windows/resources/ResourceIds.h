#pragma once

// The program's resources by number, for the resource script and the code.

// The name the system lists screen savers by.
#define IDS_DESCRIPTION 1

#define IDI_KORIMBO 100
#define IDB_SATELLITE 200
// The show's backgrounds, in the order the show takes them.
#define IDR_TAVIK0 300
#define IDR_TAVIK1 301
#define IDR_TAVIK2 302
#define IDR_TAVIK3 303
#define IDR_TAVIK4 304
#define IDR_TAVIK5 305
#define IDR_PREVIEW 310
#define IDR_LOGO 311
#define IDC_LINK 400
