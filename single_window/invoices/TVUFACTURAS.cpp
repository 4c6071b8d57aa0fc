/*
 * Runs the entry screen of supplier documents in ZEP.FFACTURAS1: adding, changing, deleting and
 * showing them. The base TransactionScreen does the reading and writing from declaration(), and
 * calls the hooks defined here at fixed points: after the key is read, per field, before a write,
 * around the insert and after the commit. Amounts flow from gross and rate to VAT, then to the
 * total, and IEPS is added last from its own tables. IEPS rows change in the same work as the
 * document, whereas the portal is told of a deletion only after the commit, through pendingUnmark.
 */
#include "single_window/invoices/TVUFACTURAS.h"

#include "common/lookups/BranchUnitNames.h"
#include "single_window/invoices/CfdiHolder.h"
#include "single_window/invoices/PBUSCAFOLIOFISCAL2_MOD.h"
#include "single_window/invoices/PCPVALIDAPROVSTATUS_MOD.h"
#include "single_window/invoices/PDESMARCACRCFDI_MOD.h"
#include "single_window/invoices/PVUELIMINAIEPS_MOD.h"
#include "single_window/invoices/PVUIMPORTEIEPS_MOD.h"
#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "runtime/screens/ScreenDecl.h"

#include <QPushButton>
#include <functional>
#include <optional>
#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// Numbers of the editable header fields, in entry order, used by both declaration() and
// fieldCheck(). fType closes the key and fRetHotel closes the header, so a field added after
// either one also changes .keyField or .lastField.
enum Field { fRfc = 1, fNumber, fType, fFolio, fConcept, fArea, fGross, fRate, fVat, fTua, fRetVat, fRetIsr, fRetHotel };

const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kSmallPic = u"########0.00;-#######0.00"_s;

// The hooks receive the base type; the cast holds because this declaration is given only to
// TVUFACTURAS screens.
TVUFACTURAS& self(TransactionScreen& s) { return static_cast<TVUFACTURAS&>(s); }

// Reads a header amount as Currency; an attribute that holds no Currency and cannot be converted
// to one yields a default Currency.
qv::Currency money(const TransactionScreen& s, const QString& column)
{
    return s.Attr(1, column).value<qv::Currency>();
}
void setMoney(TransactionScreen& s, const QString& column, const qv::Currency& v)
{
    s.SetAttr(1, column, QVariant::fromValue(v));
}

// Builds the document's key from the screen in the order InvoiceKey expects: branch, unit, RFC,
// number, type. Trailing blanks are cut so that comparisons and bound parameters do not depend on
// padding.
InvoiceKey keyOf(const TransactionScreen& s)
{
    return {short(s.Attr(1, u"SucCve"_s).toInt()), short(s.Attr(1, u"UopCve"_s).toInt()),
            qv::RTrim(s.Attr(1, u"FProvrfc"_s).toString()), qv::RTrim(s.Attr(1, u"FactNumero"_s).toString()),
            short(s.Attr(1, u"Fatipodoc"_s).toInt())};
}

// VAT at the chosen rate, to cents.
void computeVat(TransactionScreen& s)
{
    // The rate is a fraction, not a percentage: a gross of 333.33 at 0.16 gives 53.3328, stored as
    // 53.33.
    setMoney(s, u"FIVA"_s, qv_stdfu_mod::Round(money(s, u"FImporteBru"_s) * money(s, u"Ftasaiva"_s), 2));
}

// The total without IEPS: gross + VAT + TUA - the three withholdings.
qv::Currency totalOf(const TransactionScreen& s)
{
    // For example 1000.00 gross, 160.00 VAT and no TUA, less 106.67, 100.00 and 0.00 withheld,
    // gives 953.33.
    return money(s, u"FImporteBru"_s) + money(s, u"FIVA"_s) + money(s, u"FTUA"_s)
         - (money(s, u"FReteniva"_s) + money(s, u"FRetenISR"_s) + money(s, u"FRetHotel"_s));
}

// Shows the net with the IEPS total the screen holds now, and sets the IEPS button by the document
// type. It runs after VAT has been recomputed, because totalOf reads FIVA from the screen.
void showNet(TransactionScreen& s)
{
    s.SetDerived(u"Importeneto"_s, QVariant::fromValue(totalOf(s) + money(s, u"FIepsTotal"_s)));
    const short type = short(s.Attr(1, u"Fatipodoc"_s).toInt());
    // IEPS lines hang from a complete document key, so the button stays off while the type is
    // still 0, and also in display mode.
    if (QPushButton* b = s.Button(u"Promptieps"_s))
        b->setEnabled(type >= 1 && type <= 4 && s.CallMode() != u"DSP"_s);
}

// The supplier's number and name; false when the RFC is not in the catalog.
bool readSupplier(TransactionScreen& s)
{
    // The RFC is bound without trailing blanks. The column aliases carry the names of the derived
    // fields they fill.
    qv::data::Cursor& c = s.ScreenCursor(
        u"T00486"_s,
        u"SELECT CPprovnum AS FProvnume, CPprovrazonsocial AS FProvnombre FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = ? "_s);
    c.SetText(1, qv::RTrim(s.Attr(1, u"FProvrfc"_s).toString()));
    const bool found = c.FetchFirst() == 0;
    // When there is no supplier the number goes to 0 and the name to blank, so the previous
    // supplier's data does not stay beside a wrong RFC.
    s.SetDerived(u"FProvnume"_s, found ? QVariant(c.GetLong(1)) : QVariant(0));
    s.SetDerived(u"FProvnombre"_s, found ? c.GetText(2).toUpper() : QString());
    c.SetClosable();
    return found;
}

// Fills the branch and unit names from the key. A name that is not found is shown blank and does
// not stop the screen. The unit is looked up under its branch, so both values must be set before
// the call.
void readWorkArea(TransactionScreen& s)
{
    using namespace qv::lookups;
    const short branch = short(s.Attr(1, u"SucCve"_s).toInt());
    const auto branchName = ReadBranchName(branch, NameSource::Catalog, {u"T00484"_s, s.decl().object});
    s.SetDerived(u"SucDesc"_s, branchName ? branchName->toUpper() : QString());
    const auto unitName = ReadUnitName(branch, short(s.Attr(1, u"UopCve"_s).toInt()), NameSource::Catalog,
                                       {u"T00485"_s, s.decl().object});
    s.SetDerived(u"UopRazon"_s, unitName ? unitName->toUpper() : QString());
}

// The document that holds a CFDI, as the clerk is told of it.
QString holderMessage(const QString& folio, const InvoiceKey& holder)
{
    // The three-text arg fills %1 to %3 in one pass, then each single arg takes the lowest marker
    // left: the branch goes to %4 and the unit to %5. Swapping the last two calls would swap the
    // numbers in the message.
    return u"El Folio Fiscal %1 ya está capturado en el documento %2 del proveedor %3 (sucursal %4, unidad %5); no "
           "se captura otra vez."_s.arg(qv::Trim(folio), holder.number, holder.rfc)
        .arg(holder.branch)
        .arg(holder.unit);
}

// Shows the warning and returns false, so a check can refuse its field in a single return
// statement.
bool warn(const QString& text)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

// Checks one header field when the screen validates it. True lets the entry go on and false
// refuses the field. Besides checking, it keeps the dependent values current: supplier data after
// the RFC, the area name after the area, and VAT and net after the amounts.
bool fieldCheck(TransactionScreen& s, int level, int field)
{
    if (level != 1)
        return true;
    switch (field) {
    case fRfc: {
        // Normalised before the lookup and written back, so the key uses the same form that was
        // checked.
        s.SetAttr(1, u"FProvrfc"_s, qv::RTrim(s.Attr(1, u"FProvrfc"_s).toString()).toUpper());
        if (!readSupplier(s)) {
            s.ShowHeader();
            return warn(u"No existe 'Provs'."_s);
        }
        // Status 5 is the one that blocks the supplier. The status is put on screen before the
        // test, so the clerk also sees it when the RFC is refused.
        short status = 0;
        PCPVALIDAPROVSTATUS_MOD::Execute(s.Attr(1, u"FProvrfc"_s).toString(), status);
        s.SetDerived(u"Cpestatus"_s, int(status));
        s.ShowHeader();
        if (status == 5)
            return warn(u"Este proveedor está inhabilitado..."_s);
        return true;
    }
    case fFolio: {
        const QString folio = qv::RTrim(s.Attr(1, u"FFolioFiscal"_s).toString());
        s.SetAttr(1, u"FFolioFiscal"_s, folio);
        // A deletion skips both CFDI tests, so a document whose folio would no longer pass can
        // still be removed.
        if (s.CallMode() == u"DLT"_s)
            return true;
        short found = 0;
        PBUSCAFOLIOFISCAL2_MOD::Execute(s.Attr(1, u"FProvrfc"_s).toString(), folio, found);
        // Only the answer 1 accepts the folio for this supplier; the initial 0 is refused like any
        // other value.
        if (found != 1)
            return warn(u"Folio Fiscal Incorrecto"_s);
        // One CFDI, one document: a CFDI another document holds is not paid twice.
        const std::optional<InvoiceKey> holder = CfdiHolder(folio);
        // A folio held by this same document is accepted; otherwise a stored document could not be
        // saved again with its own CFDI.
        if (holder && !SameInvoice(*holder, keyOf(s)))
            return warn(holderMessage(folio, *holder));
        return true;
    }
    case fArea: {
        const int area = s.Attr(1, u"FAreaResp"_s).toInt();
        QString name;
        // Area 0 means nothing was typed, so the lookup is skipped and the blank name clears the
        // one shown before.
        if (area != 0)
            PZEPAREAS_MOD::Execute(short(s.Attr(1, u"SucCve"_s).toInt()), short(s.Attr(1, u"UopCve"_s).toInt()), area,
                                   name, 60);
        s.SetDerived(u"Areanom"_s, name);
        s.ShowHeader();
        // A code the lookup gives no name for is refused just like a missing one, with the same
        // message.
        if (area == 0 || qv::Trim(name).isEmpty())
            return warn(u"Para continuar, debe capturar la clave de área correspondiente..."_s);
        return true;
    }
    // Both inputs of the VAT end here. VAT is recomputed first because the net includes it; this
    // replaces the VAT shown.
    case fGross:
    case fRate:
        computeVat(s);
        showNet(s);
        s.ShowHeader();
        return true;
    // The last of the amount fields, so the net now takes in the TUA and the withholdings typed
    // before it.
    case fRetHotel:
        showNet(s);
        s.ShowHeader();
        return true;
    default:
        return true;
    }
}

// Runs once the key has been looked up. A missing document is an error except in insert mode,
// where it is the expected case and gets starting values. Returning false goes with a request to
// close, since there is nothing to work on.
bool afterKeyRead(TransactionScreen& s, bool found)
{
    if (!found && s.CallMode() != u"INS"_s) {
        qv::ShowMessage(u"No se encontró el registro"_s, qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        s.RequestClose();
        return false;
    }
    // Starting values of a new document: status "C" and today's date. The clerk has no field for
    // either on this screen.
    if (!found) {
        s.SetAttr(1, u"Fstatus"_s, u"C"_s);
        s.SetAttr(1, u"FechaFact"_s, QVariant::fromValue(qv::Date::Today()));
    } else {
        // The supplier's number and name are not columns of this table, so they are looked up
        // again for a stored document.
        computeVat(s);
        readSupplier(s);
    }
    showNet(s);
    s.ShowHeader();
    return true;
}

// A write of the document stopped at its IEPS lines: told, naming it, with
// what was not done to the lines ("no se eliminaron") and why.
void iepsRefused(const InvoiceKey& key, int status, const QString& failed, const QString& notDone)
{
    // Status 103 means another user holds the lines, so the message speaks of that user; other
    // statuses add the cause given by RefusalCause. The caller passes ready-made Spanish phrases,
    // "no se leyeron" with "no se guardó el documento" for example, and they must fit both
    // sentences.
    qv::ShowMessage(status == 103 ? qv::data::HeldMessage(
                                        u"Otro usuario está modificando las líneas de I.E.P.S. del documento %1; %2."_s
                                            .arg(key.number, notDone),
                                        u"%1 %2"_s.arg(notDone, key.number))
                                  : u"Las líneas de I.E.P.S. del documento %1 %2: %3; %4."_s.arg(
                                        key.number, failed, qv::data::RefusalCause(status), notDone),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

// The document's IEPS total goes in with its own write: one step.
bool beforeWrite(TransactionScreen& s, int level, const QString& mode)
{
    if (level != 1)
        return true;
    TVUFACTURAS& t = self(s);
    // Dropped at the start of each header write, so a folio noted for a deletion that was not
    // committed cannot be unmarked after a later, unrelated write.
    t.pendingUnmark.clear();
    const InvoiceKey key = keyOf(s);
    if (mode == u"DLT"_s) {
        if (const int st = key.type == 1 ? PVUELIMINAIEPS_MOD::Delete(key) : 0; st != 0) {
            // Returning false stops the document's own deletion, so it does not go ahead after its
            // IEPS rows failed to.
            iepsRefused(key, st, u"no se eliminaron"_s, u"no se eliminó el documento"_s);
            return false;
        }
        // Only noted at this point. The portal is outside the database work, and unmarking now
        // could not be undone if the deletion then failed; afterCommit does it.
        t.pendingUnmark = qv::RTrim(s.Attr(1, u"FFolioFiscal"_s).toString());
        return true;
    }
    qv::Currency ieps;
    // Read again at each write rather than taken from the screen, because the lines are edited and
    // committed in their own screen while this one stays open.
    if (const int st = PVUIMPORTEIEPS_MOD::Sum(key, ieps); st != 0) {
        iepsRefused(key, st, u"no se leyeron"_s, u"no se guardó el documento"_s);
        return false;
    }
    setMoney(s, u"FIepsTotal"_s, ieps);
    // The total is rounded to cents before IEPS is added: 953.33 plus IEPS of 50.00 stores
    // 1003.33. FIepsTotal and FimpoTot are set together so that the stored pair agrees.
    setMoney(s, u"FimpoTot"_s, qv_stdfu_mod::Round(totalOf(s), 2) + ieps);
    return true;
}

// A document typed by hand keeps NULL, not a zero or a blank, in its
// optional amounts, rate, area and concept; written with the insert itself.
int insertWithNulls(TransactionScreen& s, int level, const std::function<int()>& insert)
{
    const int st = insert();
    // A refused insert keeps its own status, so that a duplicate, for instance, is still reported
    // as one. Levels other than the header need no second statement.
    if (st != 0 || level != 1)
        return st;
    // Updates the row just inserted: zeros become NULL through NULLIF and a blank concept through
    // CASE. A document at 0% therefore stores NULL for both rate and VAT. A concept with text
    // keeps its stored form, as TRIM serves only for the test.
    qv::data::Cursor& c = s.ScreenCursor(
        u"T004811"_s,
        u"UPDATE ZEP.FFACTURAS1 SET FactConcep = CASE WHEN TRIM(FactConcep) = '' THEN NULL ELSE FactConcep END, "
        "FAreaResp = NULLIF(FAreaResp, 0), Ftasaiva = NULLIF(Ftasaiva, 0), FIVA = NULLIF(FIVA, 0), "
        "FTUA = NULLIF(FTUA, 0), FReteniva = NULLIF(FReteniva, 0), FRetenISR = NULLIF(FRetenISR, 0), "
        "FRetHotel = NULLIF(FRetHotel, 0) WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactNumero = ? "
        "AND Fatipodoc = ?"_s);
    BindInvoiceKey(c, keyOf(s));
    // Its status is returned as the status of the insert, so a failure here counts as a failure of
    // the whole insert.
    const int r = c.Execute();
    c.SetClosable();
    return r;
}

// An insert refused as a duplicate: a UUID that another clerk's document
// took since the field was checked is named with that document.
QString duplicateMessage(TransactionScreen& s, int level)
{
    if (level != 1)
        return {};
    const QString folio = qv::RTrim(s.Attr(1, u"FFolioFiscal"_s).toString());
    const std::optional<InvoiceKey> holder = CfdiHolder(folio);
    // With no holder, or with this very key as holder, the duplicate is not a CFDI taken by
    // another document, and the empty text says there is nothing special to report.
    if (!holder || SameInvoice(*holder, keyOf(s)))
        return {};
    return holderMessage(folio, *holder);
}

// Finishes what had to wait for the commit: the portal is told of a deleted document's CFDI. After
// that, insert mode is made ready for another document, and the other modes close the screen.
void afterCommit(TransactionScreen& s)
{
    TVUFACTURAS& t = self(s);
    if (!t.pendingUnmark.isEmpty()) {
        // The folio is copied and the member cleared before the call, so one deletion leads to one
        // attempt, whatever its outcome.
        const QString uuid = t.pendingUnmark;
        t.pendingUnmark.clear();
        QString failure;
        // The deletion is already committed, so a portal failure can only be reported; the message
        // gives the folio and the reason.
        if (!PDESMARCACRCFDI_MOD::Execute(uuid, &failure))
            qv::ShowMessage(u"El documento se eliminó, pero el portal no desmarcó el CFDI "_s + uuid + u": "_s + failure,
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }
    if (s.CallMode() == u"INS"_s) {
        // Ready for the next document of the same branch and unit.
        for (const QString& c : {u"FProvrfc"_s, u"FactNumero"_s})
            s.SetAttr(1, c, QString());
        // Type 0 is the list's "Seleccione una opción" entry, so the clerk has to choose again.
        // The branch and unit are left out of this clearing.
        s.SetAttr(1, u"Fatipodoc"_s, 0);
        for (const QString& d : {u"FProvnombre"_s, u"Areanom"_s})
            s.SetDerived(d, QString());
        for (const QString& d : {u"FProvnume"_s, u"Cpestatus"_s})
            s.SetDerived(d, 0);
        s.ClearLevel(1);
        // The net is derived and has to be set to zero by itself, or the previous document's
        // figure could stay on screen.
        s.SetDerived(u"Importeneto"_s, QVariant::fromValue(qv::Currency()));
        s.ShowHeader();
        s.FocusKeyField();
    } else {
        s.RequestClose();
    }
}

// The RFC, type and number form the part of the key the clerk types, so they and the supplier
// prompt are enabled only for a new document. In the other modes a change would point the screen
// at a different document.
void fieldStates(TransactionScreen& s)
{
    const bool typedKey = s.CallMode() == u"INS"_s;
    for (const QString& w : {u"edtQVA572"_s, u"cmbQVA574"_s, u"edtQVA573"_s})
        if (QWidget* c = s.Control(w))
            c->setEnabled(typedKey);
    if (QPushButton* b = s.Button(u"Btn_prompt"_s))
        b->setEnabled(typedKey);
}

// Opens the supplier list with the current values and takes back what it leaves in the variables.
// The group is required by the call but not used here. Cpestatus is not set: the check of the RFC
// field reads it and can still refuse the supplier picked.
void promptSupplier(TransactionScreen& s)
{
    WCPLISTAPROV list;
    QString rfc = s.Attr(1, u"FProvrfc"_s).toString(), name = s.Derived(u"FProvnombre"_s).toString();
    int number = s.Derived(u"FProvnume"_s).toInt();
    short group = 0;
    list.QVObjDsp(rfc, number, name, group);
    s.SetAttr(1, u"FProvrfc"_s, qv::RTrim(rfc));
    s.SetDerived(u"FProvnume"_s, number);
    s.SetDerived(u"FProvnombre"_s, name);
    s.ShowHeader();
}

// Opens the IEPS lines of the document on screen. The sum is not brought back here; beforeWrite
// reads it when the document is next written, so the net shown does not change on return.
void openIeps(TransactionScreen& s)
{
    const InvoiceKey key = keyOf(s);
    // The IEPS rows are stored under this key, so an incomplete one opens nothing. The type range
    // is the same as in showNet and must be changed in both places.
    if (key.type < 1 || key.type > 4 || key.rfc.isEmpty() || key.number.isEmpty())
        return;
    TFFACTURASIEPS ieps;
    // Copies, because the key is const and the call takes the screen's parameters as variables, in
    // the order TFFACTURASIEPS lists them.
    short branch = key.branch, unit = key.unit, type = key.type;
    QString rfc = key.rfc, number = key.number;
    ieps.QVObjDsp(branch, unit, rfc, number, type);
}

// Shorthand for a text column; upper sets both the ">" picture and the upper-case flag, so the two
// cannot drift apart.
ColumnDecl text(const QString& name, int size, bool upper = false, bool nullable = false)
{
    return {.name = name, .type = ColType::Text, .size = size, .nullable = nullable,
            .picture = upper ? u">"_s : QString(), .upper = upper};
}
// More than four digits need a Long, since a Short ends at 32767 and could not hold 99999. So
// factpartida with 8 digits is Long, and FDiasVen with 2 is Short.
ColumnDecl number(const QString& name, int digits, const QString& picture = {}, bool nullable = false)
{
    return {.name = name, .type = digits > 4 ? ColType::Long : ColType::Short, .size = digits, .nullable = nullable,
            .picture = picture};
}
// A money column of 12 digits with 2 decimals; pass kAmountPic to show thousands separators.
ColumnDecl amount(const QString& name, const QString& picture = kSmallPic, bool nullable = false)
{
    return {.name = name, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = nullable, .picture = picture};
}
ColumnDecl date(const QString& name)
{
    return {.name = name, .type = ColType::Date, .picture = u"dd/mm/yyyy"_s};
}

// Describes the screen to the base class. The columns cover more than the clerk sees, so that the
// table's other values are read and written too, while the fields place a part of them on widgets.
// A derived field such as Importeneto or SucDesc has no column and is filled by the code above.
// The hooks at the end connect the functions of this namespace.
TransactionDecl declaration()
{
    // The rates in "tasas" are raw ten-thousandths, the fraction computeVat multiplies by: 1600 is
    // 0.16, captioned 16%. The keys of "tipos" are the stored Fatipodoc values, with 0 standing
    // for no choice. List names must match the .list of their fields, and widget names must match
    // those used in fieldStates.
    return TransactionDecl{
        .object = u"TVUFACTURAS"_s,
        .caption = u"Captura de facturas de ventanilla única"_s,
        .params = {u"SucCve"_s, u"UopCve"_s},
        .header = {
            .table = u"ZEP.FFACTURAS1"_s,
            .description = u"ffacturas1"_s,
            .columns = {
                {.name = u"FactNumero"_s, .type = ColType::Text, .size = 20, .key = true, .picture = u">"_s,
                 .upper = true, .caption = u"DOCUMENTO:"_s},
                {.name = u"Fatipodoc"_s, .size = 1, .key = true, .caption = u"TIPO:"_s},
                text(u"Fstatus"_s, 1),
                {.name = u"FIVA"_s, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = true,
                 .picture = kAmountPic, .caption = u"IMPORTE IVA"_s},
                amount(u"FimpoTot"_s, kAmountPic),
                number(u"factpartida"_s, 8),
                date(u"FechaFact"_s),
                date(u"FechaFact1"_s),
                {.name = u"FactConcep"_s, .type = ColType::Text, .size = 80, .nullable = true, .picture = u">"_s,
                 .upper = true, .caption = u"CONCEPTO:"_s},
                {.name = u"FAreaResp"_s, .type = ColType::Long, .size = 5, .nullable = true, .picture = u"###0;-##0"_s,
                 .caption = u"ÁREA:"_s},
                text(u"FNomAreaResp"_s, 40),
                number(u"FactCR"_s, 6),
                {.name = u"FImporteBru"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kAmountPic,
                 .caption = u"IMPORTE BRUTO"_s},
                text(u"Fselect"_s, 1),
                date(u"FactFecheq"_s),
                number(u"FCEGAP"_s, 6),
                {.name = u"Ftasaiva"_s, .type = ColType::Money, .size = 5, .decimals = 2, .nullable = true,
                 .caption = u"TASA IVA"_s},
                {.name = u"FTUA"_s, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = true,
                 .picture = kSmallPic, .caption = u" TUA"_s},
                {.name = u"FReteniva"_s, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = true,
                 .picture = kSmallPic, .caption = u"IVA"_s},
                {.name = u"FRetenISR"_s, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = true,
                 .picture = kSmallPic, .caption = u"ISR"_s},
                {.name = u"FRetHotel"_s, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = true,
                 .picture = kSmallPic, .caption = u"RETENSIÓN"_s},
                date(u"Ffepublicado"_s),
                date(u"FFecPres"_s),
                number(u"FDiasVen"_s, 2),
                {.name = u"FIepsTotal"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kSmallPic,
                 .caption = u"I.E.P.S."_s},
                {.name = u"FFolioFiscal"_s, .type = ColType::Text, .size = 36, .caption = u"FOLIO FISCAL :"_s},
                amount(u"FDepositoReintegro"_s),
                number(u"FGarantia"_s, 1),
                {.name = u"FVencimiento"_s, .type = ColType::Date, .picture = u"dd/mm/yyyy"_s,
                 .caption = u"Fecha de Vencimiento :"_s},
                number(u"FDiaHabil"_s, 1),
                number(u"FProximoViernes"_s, 1),
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .caption = u"SUCURSAL:"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .caption = u"U.OPERATIVA:"_s},
                {.name = u"FProvrfc"_s, .type = ColType::Text, .size = 13, .key = true, .picture = u">"_s,
                 .upper = true, .caption = u"R.F.C.:"_s},
            },
            .fields = {
                {.column = u"SucCve"_s, .widget = u"edtQVA41"_s, .kind = FieldKind::Disabled},
                {.column = u"SucDesc"_s, .widget = u"edtQVA68"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true},
                {.column = u"UopCve"_s, .widget = u"edtQVA42"_s, .kind = FieldKind::Disabled},
                {.column = u"UopRazon"_s, .widget = u"edtQVA69"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true},
                {.column = u"FProvrfc"_s, .widget = u"edtQVA572"_s, .number = fRfc},
                {.column = u"FProvnume"_s, .widget = u"edtQVA545"_s, .kind = FieldKind::Disabled,
                 .label = u"PROVEEDOR:"_s, .picture = u"#####0;-####0"_s, .derived = true},
                {.column = u"FProvnombre"_s, .widget = u"edtQVA546"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true},
                {.column = u"Cpestatus"_s, .widget = u"edtQVVCpestatus"_s, .kind = FieldKind::Disabled,
                 .label = u"ESTATUS:"_s, .picture = u"0"_s, .derived = true},
                {.column = u"FactNumero"_s, .widget = u"edtQVA573"_s, .number = fNumber},
                {.column = u"Fatipodoc"_s, .widget = u"cmbQVA574"_s, .number = fType, .control = FieldControl::List,
                 .list = u"tipos"_s},
                {.column = u"FFolioFiscal"_s, .widget = u"edtQVA906"_s, .number = fFolio},
                {.column = u"FactConcep"_s, .widget = u"edtQVA550"_s, .number = fConcept},
                {.column = u"FAreaResp"_s, .widget = u"edtQVA551"_s, .number = fArea},
                {.column = u"Areanom"_s, .widget = u"edtQVVAreanom"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true},
                {.column = u"FImporteBru"_s, .widget = u"edtQVA554"_s, .number = fGross},
                {.column = u"Ftasaiva"_s, .widget = u"cmbQVA564"_s, .number = fRate, .control = FieldControl::List,
                 .list = u"tasas"_s},
                {.column = u"FIVA"_s, .widget = u"edtQVA555"_s, .number = fVat},
                {.column = u"FTUA"_s, .widget = u"edtQVA565"_s, .number = fTua},
                {.column = u"FReteniva"_s, .widget = u"edtQVA566"_s, .number = fRetVat},
                {.column = u"FRetenISR"_s, .widget = u"edtQVA567"_s, .number = fRetIsr},
                {.column = u"FRetHotel"_s, .widget = u"edtQVA568"_s, .number = fRetHotel},
                {.column = u"FIepsTotal"_s, .widget = u"edtQVA822"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"FVencimiento"_s, .widget = u"edtQVA945"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"Importeneto"_s, .widget = u"edtQVVImporteneto"_s, .kind = FieldKind::DisplayOnly,
                 .label = u"IMPORTE NETO"_s, .picture = kAmountPic, .derived = true},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00482"_s},     {CursorRole::Read, u"T00483"_s},
                {CursorRole::Navigate, u"T00487"_s}, {CursorRole::Insert, u"T00488"_s},
                {CursorRole::Update, u"T00489"_s},   {CursorRole::Delete, u"T004810"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"FProvrfc"_s, u"FactNumero"_s, u"Fatipodoc"_s},
            .lastField = fRetHotel,
            .keyField = fType,
        },
        .lists = {
            {.name = u"tipos"_s,
             .entries = {{0, u"Seleccione una opción"_s}, {1, u"Factura"_s}, {2, u"Orden de servicio"_s},
                         {3, u"Recibo de honorarios"_s}, {4, u"Nota de crédito"_s}}},
            {.name = u"tasas"_s,
             .entries = {{QVariant::fromValue(qv::Currency()), u"0%"_s},
                         {QVariant::fromValue(qv::Currency::fromRaw(1000)), u"10%"_s},
                         {QVariant::fromValue(qv::Currency::fromRaw(1500)), u"15%"_s},
                         {QVariant::fromValue(qv::Currency::fromRaw(1600)), u"16%"_s},
                         {QVariant::fromValue(qv::Currency::fromRaw(1100)), u"11%"_s}}},
        },
        .left = 45,
        .top = 360,
        .width = 15315,
        .height = 4605,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .enterButton = u"Btn_enter"_s,
        .designerButtons = {
            {.name = u"Btn_prompt"_s, .caption = u"..."_s, .toolTip = u"Proveedores"_s, .run = promptSupplier},
            {.name = u"Promptieps"_s, .caption = u"I.E.P.S."_s, .toolTip = u"Impuestos IEPS"_s, .run = openIeps},
        },
        .hooks = {.fieldCheck = fieldCheck, .afterKeyRead = afterKeyRead, .beforeWrite = beforeWrite,
                  .fieldStates = fieldStates, .afterCommit = afterCommit, .duplicateMessage = duplicateMessage,
                  .numberedInsert = insertWithNulls},
    };
}

} // namespace

// Built once, on first use, and shared afterwards; screens refer to it and must not expect a copy
// of their own.
const TransactionDecl& TVUFACTURAS::Declaration()
{
    static const TransactionDecl decl = declaration();
    return decl;
}

// Ties the two parameters named in .params to their members, so branch and unit come from the
// caller and are not typed.
TVUFACTURAS::TVUFACTURAS() : TransactionScreen(Declaration())
{
    bindParam(u"SucCve"_s, &SucCve);
    bindParam(u"UopCve"_s, &UopCve);
}

// Prepares the screen from the caller's parameters. In insert mode the RFC, number and type are
// left for the clerk; in the other modes they are copied in, trimmed and in upper case to match
// how the key is typed here.
void TVUFACTURAS::QVPrepare()
{
    TransactionScreen::QVPrepare();
    // A screen object used again must not carry over a folio from its previous run.
    pendingUnmark.clear();
    if (Mode_ != u"INS"_s) {
        SetAttr(1, u"FProvrfc"_s, qv::RTrim(FProvrfc).toUpper());
        SetAttr(1, u"FactNumero"_s, qv::RTrim(FactNumero).toUpper());
        SetAttr(1, u"Fatipodoc"_s, int(Fatipodoc));
    }
    // Called after the base preparation because it reads SucCve and UopCve from the header
    // attributes and not from the members.
    readWorkArea(*this);
    SetCallMode(Mode_);
}

// Hands the final call mode back through Mode_, the same member QVPrepare took it from.
void TVUFACTURAS::QVRelease()
{
    TransactionScreen::QVRelease();
    Mode_ = CallMode();
}

} // namespace single_window
