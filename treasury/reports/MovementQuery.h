#pragma once
// The movement query of funds dispersion: the request lines (ZEP.DISPERSION1,
// alias L) with their request header (ZEP.DISPERSION, alias H), narrowed by
// nine optional filters. The panel "Consultas a Movimientos de CODI" and its
// spreadsheet export select the same lines through MovementConditions.
//
// Ranges (request date, payment date, budget item, branch, unit):
//   both empty           no condition
//   only the from value  the column equal to it
//   only the to value    the column from the empty value (0, 0001-01-01) up to it
//   both given           the column between them, both included
// The amount range takes an only-given value as an exact amount (never open at
// one end). The letter number (blank), the folio (0) and the level (0) are
// conditions only when given.
//
// Each combination of the filters given has a statement of its own: the
// conditions written are those of the filters given, every value bound, and
// the combination's code names the cursor ("W05452" + "_" + code).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <functional>

namespace qv::data {
class Cursor;
}

namespace treasury::reports {

struct MovementFilters {
    short branchFrom = 0, branchTo = 0;
    short unitFrom = 0, unitTo = 0;
    qv::Date requestFrom, requestTo;   // fecha_solpago
    qv::Date paymentFrom, paymentTo;   // fecha_pago1
    int itemFrom = 0, itemTo = 0;      // ppartida
    qv::Currency amountFrom, amountTo; // importedis
    QString letter;                    // oficioautorizacion (blank: none)
    int folio = 0;                     // foldis2 of the header
    short level = 0;                   // nivel_tramite
};

class MovementConditions {
public:
    explicit MovementConditions(const MovementFilters& filters);

    // " AND ..." for every filter given ("" when none is).
    const QString& Text() const { return text_; }
    // One character per filter: 0 none, 1 from only, 2 to only, 3 both for the
    // six ranges, then 0 / 1 for the letter, the folio and the level.
    const QString& Code() const { return code_; }
    // Binds the values of the conditions from parameter `first` on; answers
    // the next free parameter.
    int Bind(qv::data::Cursor& c, int first = 1) const;

private:
    QString text_;
    QString code_;
    QList<std::function<void(qv::data::Cursor&, int)>> binds_;
};

// The names of a procedure level (nivel_tramite) as each output writes them:
//   Query   the panel's grid and list: "TESORERÍA", "AREA DE SOL.", "BANCOS", "ENVIADO"
//   Export  the spreadsheet: the same with "TESORERIA"
//   Report  the status report: "TESORERÍA", "ÁREA SOLICITANTE", "BANCOS", "ENVIADO"
// Any other level: "".
enum class LevelTexts { Query, Export, Report };
QString LevelName(int level, LevelTexts texts = LevelTexts::Query);

} // namespace treasury::reports
