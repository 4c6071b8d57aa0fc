/*
 * Forwards language, document name, format and printer settings to the single QVRView instance and
 * hands back its result codes unchanged, next to plain arithmetic for destination codes and page
 * limits.
 */
#include "runtime/report/QV_RPRIN_MOD.h"

#include "runtime/report/QVRView.h"

namespace QV_RPRIN_MOD {

std::int32_t SetLanguage(const QString& language) { return QVRView::Instance().SetLang(language); }
std::int32_t SetDocName(const QString& name) { return QVRView::Instance().QVSetDocName(name); }
std::int32_t SetDocFormat(std::int32_t format) { return QVRView::Instance().QVSetDocFormat(format); }
std::int32_t LoadPrinterSettings() { return QVRView::Instance().QvSetFrm1(); }

std::int32_t DestinationCode(const QString& output)
{
    if (output == QLatin1String("PRN")) return 0;
    if (output == QLatin1String("SCR")) return 1;
    return 2;
}

std::int32_t GraphicPageLines(std::int32_t py, std::int32_t lineHeight)
{
    // The two branches meet at 66 lines: with lineHeight 16, py 1055 gives 959 and py 1056 gives
    // 960.
    return py < 66 * lineHeight ? py - 6 * lineHeight : 60 * lineHeight;
}

std::int32_t TextPageLines(std::int32_t py, std::int32_t lineHeight)
{
    return std::min(py, 66 * lineHeight);
}

} // namespace QV_RPRIN_MOD
