/*
 * Collects the reasons why a CFDI would be refused, as sentences for the user. One overload judges
 * plain values; the other reduces a filled CFD record to those values and hands them on, so both
 * share the same tests. All the faults found are returned together, and an empty list means that
 * none was found.
 */
#include "revenue/cfdi/CfdiRules.h"

#include "common/cfd/CFD.h"
#include "revenue/documents/ChargedRates.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"

namespace revenue::cfdi {

namespace {

// A base is written with two decimals: below half a cent it reads "0.00".
bool roundsToZero(const qv::Currency& base)
{
    // A base of 0.004 rounds to 0.00 and counts as zero, while 0.01 does not. A negative base
    // counts as zero too.
    return qv_stdfu_mod::Round(base, 2) <= qv::Currency();
}

qv::Currency smallest(const qv::Currency& a, const qv::Currency& b)
{
    return b < a ? b : a;
}

} // namespace

QStringList CfdiRefusals(const QString& paymentForm, const QString& paymentMethod, const std::vector<RuleLine>& lines)
{
    QStringList out;
    const QString form = qv::Trim(paymentForm);
    if (form.isEmpty() || form == QLatin1String("00"))
        out << QStringLiteral("Falta la forma de pago del documento (la forma de pago 00 no existe en el catálogo de "
                              "formas de pago del SAT).");
    // An empty form or "00" was reported just above, so it is left out here and one fault does not
    // give two messages.
    if (qv::Trim(paymentMethod).toUpper() == QLatin1String("PPD") && !form.isEmpty() && form != QLatin1String("00") &&
        form != QLatin1String("99"))
        out << QStringLiteral("Con método de pago PPD (pago en parcialidades o diferido) la forma de pago debe ser 99 "
                              "(Por definir); el documento tiene la forma de pago %1.")
                   .arg(form);
    for (const RuleLine& l : lines) {
        const QString rate = revenue::documents::UnchargedRateText(l.vatRate, l.iepsRate, l.number);
        if (!rate.isEmpty())
            out << rate;
        if (qv::Trim(l.description).isEmpty())
            out << QStringLiteral("La línea %1 no tiene descripción; el CFDI exige una descripción en cada concepto.")
                       .arg(l.number);
        if (l.taxed && roundsToZero(l.taxBase))
            out << QStringLiteral("La línea %1 (%2) vale 0.00 una vez redondeada; el SAT exige que la base de sus "
                                  "impuestos sea mayor que cero. Corrija su cantidad o su precio.")
                       .arg(l.number)
                       .arg(qv::Trim(l.description));
    }
    return out;
}

QStringList CfdiRefusals(const CFD& cfd)
{
    std::vector<RuleLine> lines;
    if (cfd.Conceptos) {
        for (int i = 1; i <= cfd.Conceptos->Count(); ++i) {
            // Items count from 1, and a missing one is skipped without renumbering, so the message
            // names the line's own position.
            const auto c = cfd.Conceptos->ItemAs<CFD_Concepto>(i);
            if (!c)
                continue;
            RuleLine l;
            l.number = i;
            l.description = c->Descripcion;
            bool first = true;
            const auto base = [&](bool flag, const qv::Currency& b) {
                if (!flag)
                    return;
                // The first base is taken as it is, because comparing it with the initial zero
                // would give zero for every line. Bases of 100 and 0.004 leave 0.004, and the line
                // is refused for the smaller one.
                l.taxBase = first ? b : smallest(l.taxBase, b);
                l.taxed = true;
                first = false;
            };
            base(c->Banderaiva == 1, c->Baseimportep);
            // IEPS counts only with a rate text, the same condition under which the XML writer
            // adds its transfer.
            base(c->Banderaieps == 1 && !qv::Trim(c->Tasaocuotaiepsp).isEmpty(), c->Baseimporteiepsp);
            base(c->Banderareten == 1, c->Baseimportereten);
            lines.push_back(l);
        }
    }
    return CfdiRefusals(cfd.Cveformapago, cfd.Cvemetodopago, lines);
}

} // namespace revenue::cfdi
