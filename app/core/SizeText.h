// The text of a byte count, as every program of the bundle shows it: binary units
// (1 KB = 1024 bytes), two decimals with "." as the point, a blank before the unit.
// The main program and the rescue copier both link this one rule, so the same disk
// reads the same in both.
#ifndef FENNICK_APP_SIZETEXT_H
#define FENNICK_APP_SIZETEXT_H

#include <QString>

#include <cstdint>

namespace SizeText {

// "0 KB" for 0 or less, then "%1 KB" up to 0xFFFFF bytes, "%1 MB" up to 0x3FFFFFFF bytes,
// "%1 GB" above ("1.00 GB" for 2^30 bytes).
QString Format(int64_t bytes);

}  // namespace SizeText

#endif
