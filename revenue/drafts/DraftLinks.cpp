/*
 * Forwards the draft screen's questions to the modules that answer them, and runs its prompts. The
 * lookups return their answers through reference arguments or a result, while Prompt returns the
 * chosen text. A single handler, shared by the whole program, can answer prompts in place of the
 * list screens.
 */
#include "revenue/drafts/DraftLinks.h"

#include "common/lookups/PBUSCAAREA_MOD.h"
#include "revenue/draftsupport/PCANCELAFACTX_MOD.h"
#include "revenue/draftsupport/PNUMSERIE_MOD.h"
#include "revenue/draftsupport/PREGACTY_MOD.h"
#include "revenue/draftsupport/RREPFACPREV_MOD.h"
#include "revenue/draftsupport/WMUESTRACVEPROD.h"
#include "revenue/draftsupport/WMUESTRACVEUNIDAD.h"
#include "revenue/draftsupport/WMUESTRAMENUDIF.h"

namespace revenue::drafts {

namespace {

PromptHandler& promptHandler()
{
    // Created at the first call and kept for the program's run; empty until SetPromptHandler
    // stores one.
    static PromptHandler h;
    return h;
}

} // namespace

void UnitSeries(short branch, short unit, short tipdoc, QString& series)
{
    PNUMSERIE_MOD::Execute(branch, unit, tipdoc, series);
}

void RelatedCancelled(short branch, short unit, const QString& series, const QString& folio, short& flag)
{
    QString s = series, f = folio;
    PCANCELAFACTX_MOD::Execute(branch, unit, s, f, flag);
}

void WarehouseNames(short branch, short unit, short warehouse, QString& branchName, QString& unitName,
                    QString& warehouseName)
{
    PREGACTY_MOD::Execute(branch, unit, warehouse, branchName, unitName, warehouseName);
}

short AreaExists(short branch, short unit, short area)
{
    short found = 0;
    PBUSCAAREA_MOD::Execute(branch, unit, area, found);
    return found;
}

void PreviewPrint(short branch, short unit, short warehouse, const QString& series, const QString& number,
                  short tipcte, short tipdoc)
{
    RREPFACPREV_MOD::Execute(branch, unit, warehouse, series, number, tipcte, tipdoc);
}

QString Prompt(const QString& prompt)
{
    // A handler in place gets each prompt name, known or not, and no list opens.
    if (promptHandler())
        return promptHandler()(prompt);
    QString value;
    short found = 0;
    if (prompt == QLatin1String("WMUESTRACVEPROD")) {
        WMUESTRACVEPROD list;
        list.QVObjDsp(value, found);
    } else if (prompt == QLatin1String("WMUESTRACVEUNIDAD")) {
        WMUESTRACVEUNIDAD list;
        list.QVObjDsp(value);
    } else if (prompt == QLatin1String("WMUESTRAMENUDIF")) {
        WMUESTRAMENUDIF list;
        list.QVObjDsp(value, found);
    }
    // Stays empty for a name that matches none of the three.
    return value;
}

PromptHandler SetPromptHandler(PromptHandler handler)
{
    // The old handler is moved out before the new one replaces it, so the caller can put it back
    // later.
    PromptHandler previous = std::move(promptHandler());
    promptHandler() = std::move(handler);
    return previous;
}

} // namespace revenue::drafts
