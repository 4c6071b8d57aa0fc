#pragma once
// The fonts and pictures the delivery-note validation reports print with.

#include <QString>

namespace payables::reports::pictures {

inline const QString kArial = QStringLiteral("Arial");
inline const QString kNarrow = QStringLiteral("Arial Narrow");
inline const QString kTimes = QStringLiteral("Times New Roman");
inline const QString kGaramond = QStringLiteral("Garamond");
inline const QString kP1 = QStringLiteral("###,###,##0.00;-##,###,##0.00");   // money
inline const QString kP2 = QStringLiteral("########0.00;-#######0.00");       // money without thousands
inline const QString kN6 = QStringLiteral("#####0;-####0");
inline const QString kN4 = QStringLiteral("###0;-##0");
inline const QString kDay = QStringLiteral("dd/mm/yyyy");

} // namespace payables::reports::pictures
