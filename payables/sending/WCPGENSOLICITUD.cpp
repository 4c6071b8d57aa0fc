/*
 * Collects the choices for a liquidation sheet and hands them to one of two report modules.
 * startUp derives the programme and payment kind from the branch and unit, shows them in locked
 * lists, and loads the persons offered in the four signatory lists. confirm turns the chosen keys
 * into one argument block and picks the module by output. The branch and unit must be set before
 * startUp runs, because both the codes and the catalogue query depend on them.
 */
#include "payables/sending/WCPGENSOLICITUD.h"

#include "payables/sending/LiquidationArgs.h"
#include "payables/sending/PCPHLIQUIDACIONNVAXLS_MOD.h"
#include "payables/sending/RCPHLIQUIDACIONNVA_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QPair>

using namespace qv::report;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
// Each name ties a declared field to the later calls that set, read, fill or lock it, so both
// sides must use the same constant.
const QString kProgramme = u"cmbQVVTclave"_s;
const QString kKind = u"cmbQVVTcoreiden"_s;
const QString kReport = u"cmbQVVReporte"_s;
const QString kElaboro = u"cmbQVVElaboro"_s;
const QString kReviso = u"cmbQVVReviso"_s;
const QString kAutoriza = u"cmbQVVAutoriza"_s;
const QString kVobo = u"cmbQVVVobo"_s;

// The programme list holds two-letter codes: its keys stand for them.
constexpr int kNormal = 1;
constexpr int kDaz = 2;

// Surrounding blanks are ignored but case counts: " PA " gives 2, while "pa" or an empty text
// gives 0, a key that neither list entry has.
int ProgrammeKey(const QString& text)
{
    const QString code = text.trimmed();
    if (code == u"TT"_s)
        return kNormal;
    if (code == u"PA"_s)
        return kDaz;
    return 0;
}

// Key 0 stands for nobody chosen. The loaded lists start from a copy of this one, so key 0 stays
// selectable after loading.
const QList<QPair<int, QString>>& NoPerson()
{
    static const QList<QPair<int, QString>> none{{0, u"-"_s}};
    return none;
}
} // namespace

const ReportPanelDecl& WCPGENSOLICITUD::Declaration()
{
    static const ReportPanelDecl decl{
        .object = u"WCPGENSOLICITUD"_s,
        .caption = u"Generar solicitud de pago"_s,
        .dateTitle = u"CPGenSolicitud"_s,
        .helpTopic = u"HLP_WCPGenSolicitud.htm"_s,
        .width = 6300,
        .height = 3180,
        .fields = {
            ListField(kProgramme, u"Programa:"_s, {{kNormal, u"Normal"_s}, {kDaz, u"Daz"_s}}),
            {.widget = kKind, .label = u"Pago:"_s, .kind = PanelFieldKind::List,
             .entries = {{LetterKey('C'), u"Central"_s}, {LetterKey('L'), u"Local"_s}}, .beside = true},
            // The panel takes one field beside another: the output goes below.
            ListField(kReport, u"Reporte:"_s, {{1, u"Normal"_s}, {2, u"Excel"_s}}),
            ListField(kElaboro, u"Elaboró:"_s, NoPerson()),
            ListField(kReviso, u"Revisó:"_s, NoPerson()),
            ListField(kAutoriza, u"Vo.Bo.:"_s, NoPerson()),
            ListField(kVobo, QString(), NoPerson()),
        },
    };
    return decl;
}

// The branch is tested first, so branch 4 with unit 2 gives "TT"/"L", not "PA". Clearing both
// outputs beforehand is what leaves them empty for branch 1 with unit 3.
void WCPGENSOLICITUD::WorkPlaceCodes(short branch, short unit, QString& programme, QString& kind)
{
    programme.clear();
    kind.clear();
    if (branch != 1) {
        programme = u"TT"_s;
        kind = u"L"_s;
    } else if (unit == 1) {
        programme = u"TT"_s;
        kind = u"C"_s;
    } else if (unit == 2) {
        programme = u"PA"_s;
        kind = u"C"_s;
    }
}

WCPGENSOLICITUD::WCPGENSOLICITUD()
    : ReportPanel(Declaration(), [this](ReportPanel&) { return confirm(); }, [this](ReportPanel&) { startUp(); })
{
}

void WCPGENSOLICITUD::startUp()
{
    WorkPlaceCodes(branch, unit, programme, kind);
    EnableField(kProgramme, false);
    EnableField(kKind, false);
    showProgramme();
    // at(0) needs a non-empty text, hence the test for work places without a kind.
    SetKey(kKind, kind.isEmpty() ? 0 : LetterKey(kind.at(0).toLatin1()));
    SetKey(kReport, 1);
    for (const QString& w : {kElaboro, kReviso, kAutoriza, kVobo})
        SetKey(w, 0);
    loadSignatories();
}

void WCPGENSOLICITUD::showProgramme() { SetKey(kProgramme, ProgrammeKey(programme)); }

// The persons of the work place's signatories catalogue, in the order read;
// the lists are filled afresh so a second load lists nobody twice.
void WCPGENSOLICITUD::loadSignatories()
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00202"_s, u"WCPGENSOLICITUD"_s,
                                u"SELECT UopCve, SucCve, trabaja, emplea, numero FROM ZEP.PERSONAS "
                                "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"_s);
    c.SetFetchSize(10);
    // The markers follow the WHERE clause, branch first, although the select list names the unit
    // first.
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    QList<QPair<int, QString>> persons = NoPerson();
    // Status 0 means a row was read and any other value ends the loop, so an empty catalogue
    // leaves just the "-" entry. Column 5 becomes the key and column 4, cut to 50 characters and
    // stripped of trailing blanks, the text.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        persons.append({c.GetShort(5), qv::RTrim(c.GetText(4).left(50))});
    c.SetClosable();
    for (const QString& w : {kElaboro, kReviso, kAutoriza, kVobo})
        SetEntries(w, persons);
}

bool WCPGENSOLICITUD::confirm()
{
    sending::LiquidationArgs args;
    args.branch = branch;
    args.unit = unit;
    args.kind = kind;
    // The keys are 0 or came from GetShort, so narrowing them to short loses nothing.
    args.elaboro = short(Key(kElaboro));
    args.reviso = short(Key(kReviso));
    args.autoriza = short(Key(kAutoriza));
    args.vobo = short(Key(kVobo));
    args.reserved = reserved_;
    if (Key(kReport) == 2) {
        fileName = PCPHLIQUIDACIONNVAXLS_MOD::FileName(branch, unit, qv::Date::Today());
        PCPHLIQUIDACIONNVAXLS_MOD::Execute(args, fileName, this);
    } else {
        RCPHLIQUIDACIONNVA_MOD::Execute(args, programme);
        // The run may have changed programme, so the locked list is set again to match it.
        showProgramme();
    }
    return false;
}

} // namespace payables
