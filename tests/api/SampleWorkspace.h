// A workspace file as another program would write it. It pins the format.
#pragma once

#include "support/Host.h"

inline const std::string kSampleView = Support::Tabbed("FileFormatVersion|1\n"
                                                       "Datum|0\n"
                                                       "MapStyleID|1\n"
                                                       "Zoom|11\n"
                                                       "Lon|139.767125\n"
                                                       "Lat|35.681236\n"
                                                       "SmartLabel|1\n");

inline const std::string kSampleLayers = Support::Tabbed(Support::Narrow(L"Layer|L1|駅と道路|0|1|1|1\n"
                                                                         L"Layer|L2||1|1|0|-1\n"));

inline const std::string kSampleObjects =
    Support::Tabbed(Support::Narrow(L"Marker|M1|L1|139.767125|35.681236|東京駅の表\n"
                                    L"|LabelStyle|3|MS UI Gothic|10|0|16777215|1|0|1|0|0|-8.000000|-8.500000\n"
                                    L"|IconStyle|2|18|255|16711422|1|0|0|Wingdings|61472|\n"
                                    L"Polyline|P1|L1\n"
                                    L"|LineStyle|6|2|255\n"
                                    L"|Point|139.700000|35.700000\n"
                                    L"|Point|139.710000|35.690000\n"
                                    L"Polygon|A1|L2\n"
                                    L"|LineStyle|1|1|-16777216\n"
                                    L"|FillStyle|3|65280|255|1\n"
                                    L"|Point|139.800000|35.600000\n"
                                    L"|Point|139.900000|35.600000\n"
                                    L"|Point|139.850000|35.700000\n"));

inline const std::string kSampleWorkspace = kSampleView + kSampleLayers + kSampleObjects;
inline const std::string kSampleObjectFile = Support::Tabbed("FileFormatVersion|1\nDatum|0\n") + kSampleObjects;
