#pragma once
// What the draft screen asks of its neighbours: the unit's series of a
// document type, whether a related document is cancelled, the names of a
// warehouse with its branch and unit, whether a responsible area exists, the
// preview print of a stored draft and the prompts of the SAT keys and the
// school-breakfast menus. One place, so that the screen names each of them
// once.
//
// The prompts open modal list screens; a test (or a caller that answers for
// the user) can put a handler in their place with SetPromptHandler.

#include <QString>

#include <functional>

namespace revenue::drafts {

// PNUMSERIE_MOD: the series of the document type (invoices, credit and
// charge notes) of the unit; other types and unknown units keep `series`.
void UnitSeries(short branch, short unit, short tipdoc, QString& series);
// PCANCELAFACTX_MOD: 1 when the issued document is cancelled; keeps `flag`
// when there is no such document.
void RelatedCancelled(short branch, short unit, const QString& series, const QString& folio, short& flag);
// PREGACTY_MOD: branch, unit and warehouse names; kept when not found.
void WarehouseNames(short branch, short unit, short warehouse, QString& branchName, QString& unitName,
                    QString& warehouseName);
// PBUSCAAREA_MOD: 1 when the area exists for the branch and unit, else 0.
[[nodiscard]] short AreaExists(short branch, short unit, short area);
// RREPFACPREV_MOD: the preview print of the draft as stored, by its whole key.
void PreviewPrint(short branch, short unit, short warehouse, const QString& series, const QString& number,
                  short tipcte, short tipdoc);

// The prompts: "WMUESTRACVEPROD" (product key), "WMUESTRACVEUNIDAD" (unit
// key), "WMUESTRAMENUDIF" (menu concept). The value comes back blank when the
// user closed the prompt without a choice.
QString Prompt(const QString& prompt);

using PromptHandler = std::function<QString(const QString& prompt)>;
// Replaces the prompts (empty: the real ones); returns the previous handler.
PromptHandler SetPromptHandler(PromptHandler handler);

} // namespace revenue::drafts
