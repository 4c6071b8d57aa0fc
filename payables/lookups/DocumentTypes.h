#pragma once
// The short text of a delivery-note line's document type (tiporne), as the
// payables screens show it: 1 "RNE", 2 "DEV", 19 "BO%", 20 "PPI"...; a type
// without one gives "". The contra-recibo prints name a few types their own way.

#include <QString>

namespace payables {

QString DocumentTypeText(int tiporne);

} // namespace payables
