/*
 * Turns a document type number into its short text through a fixed switch, with no lookup in the
 * database.
 */
#include "payables/lookups/DocumentTypes.h"

namespace payables {

QString DocumentTypeText(int tiporne)
{
    switch (tiporne) {
    case 1: return QStringLiteral("RNE");
    case 2: return QStringLiteral("DEV");
    case 3: return QStringLiteral("NCR");
    case 4: return QStringLiteral("NCA");
    case 5: return QStringLiteral("MSB");
    case 6: return QStringLiteral("CDI");
    case 8: return QStringLiteral("DAP");
    case 9: return QStringLiteral("DPF");
    case 10: return QStringLiteral("RDF");
    case 15: return QStringLiteral("BON");
    case 19: return QStringLiteral("BO%");
    case 20: return QStringLiteral("PPI");
    case 21: return QStringLiteral("RAC");
    case 22: return QStringLiteral("DRG");
    case 23: return QStringLiteral("OTR");
    case 24: return QStringLiteral("RGC");
    // Types 25 and 26 share one text, so the type cannot be recovered from it.
    case 25:
    case 26: return QStringLiteral("IEP");
    case 66: return QStringLiteral("IVAE");
    case 67: return QStringLiteral("IVAI");
    // A number without a case, such as 7, gives a null QString, which compares equal to "".
    default: return QString();
    }
}

} // namespace payables
