// Small parameter tables, each of the one cell that holds 139.7671 E, 35.6812 N.
#pragma once

#include "support/Test.h"

inline const std::string kTokyoHeader = Tabbed("title\ncolumns\n");
inline const std::string kTokyoTable = kTokyoHeader + Tabbed("53394622 1.6 -1.6\n"
                                                             "\"53394611\"   1.0  -1.0 ignored\n"
                                                             "53394612 1.2 -1.2\n"
                                                             "53394621 1.4 -1.4");
inline const std::string kItrf2Table = Tabbed(std::string(16, '\n') + "53394611 0.36 0.72\n");
