/*
 * Offers the menu table as a pick list and hands back the chosen row's concept text with a flag.
 * Declaration() holds the fixed query and grid layout, and the two overrides of PromptList blank
 * and fill the out values.
 */
#include "revenue/draftsupport/WMUESTRAMENUDIF.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WMUESTRAMENUDIF::Declaration()
{
    static const ListDecl decl{
        .object = u"WMUESTRAMENUDIF"_s,
        .caption = u"Desayunos Escolares ZEZ 2019"_s,
        .table = u"ZEP.DIFMENU"_s,
        .cursor = u"W07372"_s,
        .gridWidget = u"ctrS2gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(18) */ ZEZMenuConcepto, ZEZMenuNo FROM ZEP.DIFMENU ORDER BY ZEZMenuNo"_s,
        .selectColumns = {u"ZEZMenuConcepto"_s, u"ZEZMenuNo"_s},
        .fetchSize = 18,
        .columns = {
            {.column = u"ZEZMenuNo"_s, .field = u"ZEZMenuNo"_s, .caption = u"Numero de Menu"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"ZEZMenuConcepto"_s, .field = u"ZEZMenuConcepto"_s, .caption = u"ZEZMenu Concepto"_s,
             .type = ColType::Text, .size = 250},
        },
        .width = 15840,
        .height = 7665,
    };
    return decl;
}

WMUESTRAMENUDIF::WMUESTRAMENUDIF()
    : PromptList(Declaration(), QStringLiteral("ZEZMenuConcepto"),
                 QStringLiteral("Catalogo del Menu de Desayunos ZEZ - 2019"))
{
}

// Both out values are emptied here so that a prompt left without a choice does not return what an
// earlier use of the same object put in them.
void WMUESTRAMENUDIF::QVPrepare()
{
    frAV9ZezMenu.clear();
    frAV7ResProd = 0;
}

void WMUESTRAMENUDIF::Chosen(const QString& value)
{
    frAV9ZezMenu = value;
    frAV7ResProd = FlagOf(value);
}

} // namespace revenue
