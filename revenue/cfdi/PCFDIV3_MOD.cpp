/*
 * Reads a document from ZEP.FACT and ZEP.FACT1, fills a CFD record from it and takes it through
 * stamping until its UUID is stored. The internal build fills issuer, receiver, lines with totals
 * and then the addenda, in that order, because the promissory note quotes the total and both
 * addresses. Execute calls build, stops for a document that is stamped already or has an uncharged
 * rate, takes the stamping mark, settles any earlier send and only then hands the record to
 * PCFDCREARXML1V3_MOD. Messages and an unstored UUID outlive the call in two module-wide strings.
 */
#include "revenue/cfdi/PCFDIV3_MOD.h"

#include "revenue/documents/ChargedRates.h"
#include "revenue/documents/DocumentAmounts.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"
#include "revenue/cfdi/PCFDDATOSEMISORZEP_MOD.h"
#include "revenue/cfdi/PIMPLET_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/MainForm.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace PCFDIV3_MOD {

namespace docs = revenue::documents;
using qv::Currency;

namespace {

// Shared by all calls and cleared at the start of Execute, so a caller must read LastError and
// UnrecordedUuid before the next document is processed.
QString g_lastError;
QString g_unrecorded;

// Used both when build finds no row and when the row is missing at the moment the stamping mark is
// taken.
const QString kNoDocument = QStringLiteral("ERROR: No existe FACTURA para CFDI o FOLIO CERO");

template <class T>
std::shared_ptr<T> make() { return std::make_shared<T>(); }

// ---------------------------------------------------------------- approval table

struct SeriesGroups {
    // Series that share a rule in Approval. The first folio range ends at 00008000 for f1 and f2
    // and at 00001000 for r1, c1 and rc2; y1 to y4 have no folio range. DMICFTM and DMICRTM are in
    // no set, because their ranges break at other folios and Approval tests them by name.
    QSet<QString> f1, r1, c1, f2, rc2, y1, y2, y3, y4;
};

// The sets are built once, on the first call, and the returned reference stays valid for the rest
// of the run.
const SeriesGroups& groups() {
    static const SeriesGroups g = [] {
        const auto set = [](std::initializer_list<const char*> l) {
            QSet<QString> s;
            for (const char* x : l) s.insert(QString::fromLatin1(x));
            return s;
        };
        SeriesGroups g;
        g.f1 = set({"DDFFTC", "DQUEFTQ", "DJALFTJ", "DNAYFTN"});
        g.r1 = set({"DDFRTC", "DQUERTQ", "DJALRTJ", "DNAYRTN"});
        g.c1 = set({"DDFCTC", "DQUECTQ", "DJALCTJ"});
        g.f2 = set({"DZACFTZ", "DHIDFTH", "DEMEFTE", "DNLEFTN", "DCOAFTC", "DSLPFTS", "DCHIFTC", "DDURFTD", "DOAXFTO",
                    "DQROFTQ", "DYUCFTY", "DCAMFTC", "DSINFTS", "DBCSFTB", "DSONFTS", "DGUEFTG", "DMORFTM", "DPUEFTP",
                    "DTLAFTT", "DCHIFTS", "DCHIFTT", "DTABFTT", "DTAMFTT", "DVERFTA", "DVERFTO", "DVERFTP", "DVERFTX"});
        g.rc2 = set({"DNAYCTN", "DZACRTZ", "DZACCTZ", "DHIDRTH", "DHIDCTH", "DEMERTE", "DEMECTE", "DMICCTM", "DNLERTN",
                     "DNLECTN", "DCOARTC", "DCOACTC", "DSLPRTS", "DSLPCTS", "DCHIRTC", "DCHICTC", "DDURRTD", "DDURCTD",
                     "DOAXRTO", "DOAXCTO", "DQRORTQ", "DQROCTQ", "DYUCRTY", "DYUCCTY", "DCAMRTC", "DCAMCTC", "DSINRTS",
                     "DSINCTS", "DBCSRTB", "DBCSCTB", "DSONRTS", "DSONCTS", "DGUERTG", "DGUECTG", "DMORRTM", "DMORCTM",
                     "DPUERTP", "DPUECTP", "DTLARTT", "DTLACTT", "DCHIRTS", "DCHICTS", "DCHIRTT", "DCHICTT", "DTABRTT",
                     "DTABCTT", "DTAMRTT", "DTAMCTT", "DVERRTA", "DVERCTA", "DVERRTO", "DVERCTO", "DVERRTP", "DVERCTP",
                     "DVERRTX", "DVERCTX"});
        g.y1 = set({"DCOLFTC", "DAGSFTA", "DAGSRTA", "DAGSCTA", "DCOLRTC"});
        g.y2 = set({"DCOLCTC"});
        g.y3 = set({"DOAXFTI", "DOAXRTI", "DOAXCTI"});
        g.y4 = set({"DOAXFTX", "DOAXRTX", "DOAXCTX"});
        return g;
    }();
    return g;
}

// ---------------------------------------------------------------- reading

const char* const kKeyWhere =
    " WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?"
    " ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc";

// The positions follow the placeholders of kKeyWhere, where tipcte comes before tipdoc. A change
// to the order in either place must be made in both, since the two are shorts and a swap would
// raise no error.
void bindKey(qv::data::Cursor& c, const Header& h) {
    c.SetShort(1, h.emfc).SetShort(2, h.scfc).SetShort(3, h.alfc).SetText(4, h.numser).SetText(5, h.numfact);
    c.SetShort(6, h.tipcte).SetShort(7, h.tipdoc);
}

// Returns the lines in consfac order, or an empty vector when the document has none. kKeyWhere
// ends inside its ORDER BY list, so the text appended to it adds a sort column and not a
// condition.
std::vector<Line> readLines(const Header& h) {
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09726"), QStringLiteral("PCFDIV3_MOD"),
        QStringLiteral("SELECT UnidadMed, f_CveArt, descrip, cantidad, puni, f_ClaveProdServ, f_ClaveUnidad, ivalin, "
                       "IvaIeps, TasaIeps, consfac FROM ZEP.FACT1") +
            QString::fromLatin1(kKeyWhere) + QStringLiteral(", consfac"));
    c.SetFetchSize(10);
    bindKey(c, h);
    std::vector<Line> lines;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Line l;
        l.unidadMed = c.GetText(1);
        l.cveArt = c.GetLong(2);
        l.descrip = c.GetText(3);
        l.cantidad = c.GetCurrency(4);
        l.puni = c.GetCurrency(5);
        l.claveProdServ = c.GetText(6);
        l.claveUnidad = c.GetText(7);
        l.ivalin = c.GetCurrency(8);
        l.ivaIeps = c.GetShort(9);
        l.tasaIeps = c.GetCurrency(10);
        l.consfac = c.GetShort(11);
        lines.push_back(l);
    }
    c.SetClosable();
    return lines;
}

// Looks up one name on the catalogue connection. The keys are bound in the order given, which must
// match the placeholders in the SQL; a code without a row gives an empty name, not an error.
QString placeName(const QString& cursor, const QString& sql, const std::vector<short>& keys) {
    qv::data::Cursor& c =
        qv::data::Cursor::Declare(qvmdlcon_MOD::Conncataoracle, cursor, QStringLiteral("PCFDIV3_MOD"), sql);
    for (size_t i = 0; i < keys.size(); ++i) c.SetShort(int(i) + 1, keys[i]);
    QString name;
    if (c.FetchFirst() == 0) name = qv::RTrim(c.GetText(1));
    c.SetClosable();
    return name;
}

// September is spelled out here, so its name does not depend on what DateName returns; the other
// months come from the runtime and are trimmed.
QString monthName(const qv::Date& d) {
    if (d.month() == 9) return QStringLiteral("Septiembre");
    return qv::Trim(qv_stdfu_mod::DateName(2, d, QStringLiteral("SPA")));
}

// What the last BuildRecord read besides the record.
struct ReadState {
    // Stays false when the key matches no row, and is then the result of build.
    bool found = false;
    Header header;
    QString storedFolioFiscal;
    // Empty when every line's rate can be charged; otherwise Execute refuses to send the document
    // and shows this text.
    QString rateRefusal;   // a line whose rate the CFDI does not charge
    // Used for storing the UUID when the caller of Execute passes no spread of its own.
    revenue::cfdi::UuidSpread spread;   // what the document's row says it charges
};

// approvalNumber and issuerCode go in and out: they keep the caller's value where no rule applies.
// approvalYear is passed by value, so a year found by Approval reaches only the record. With no
// matching row the result is false and cfd is left as it came.
bool build(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear, int& issuerCode,
           ReadState& state) {
    const short branch = key.emfc, unit = key.scfc;
    qvcsgral_MOD::ConnectOnce();
    const CharacterLists lists = LoadCharacterLists();
    // Holds a reference to the local lists, so it may be used only while build runs;
    // FillLinesAndTotals calls it at once and does not keep it.
    const auto clean = [&lists](const QString& t) { return CleanText(t, lists); };

    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09725"), QStringLiteral("PCFDIV3_MOD"),
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipdoc, tipcte, FacMov151, fecfact, fecfact2, "
                       "DesctoFact, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, TipoRelacion, FacFolioFiscalOrigen, "
                       "banpagare, numerctapgo, retban, factreten, rfcfact, nomcliente, domicilio, domicilio2, "
                       "ciudadfact, FactCodPos, comentfact, FolioFiscal, FacFolCore, ncliente, FacTipoCoreNe FROM ZEP.FACT "
                       "WHERE ") +
            DocumentKey::Where());
    key.Bind(c);
    struct Row {
        Header header;
        QString stored;
        revenue::cfdi::UuidSpread spread;
    };
    // The rows are copied out and the cursor closed before any filling, because the filling opens
    // further cursors for the lines, the unit and the catalogues.
    std::vector<Row> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Header h;
        h.emfc = c.GetShort(1);
        h.scfc = c.GetShort(2);
        h.alfc = c.GetShort(3);
        // Series and folio lose their trailing blanks here because the same values go into the
        // record, into Approval and into the key that readLines binds.
        h.numser = qv::RTrim(c.GetText(4));
        h.numfact = qv::RTrim(c.GetText(5));
        h.tipdoc = c.GetShort(6);
        h.tipcte = c.GetShort(7);
        h.facMov151 = c.GetShort(8);
        // The two dates have different uses: fecfact dates the promissory note and gives the year
        // of the spread, while fecfact2 becomes the Fecha of the CFDI.
        h.fecfact = c.GetDateValue(9);
        h.fecfact2 = c.GetDateValue(10);
        h.descto = c.GetCurrency(11);
        h.formaPago = c.GetShort(12);
        h.metodoPago = c.GetText(13);
        h.usoCfdi = c.GetText(14);
        h.tipoRelacion = c.GetText(15);
        h.folioFiscalOrigen = c.GetText(16);
        h.banpagare = c.GetShort(17);
        h.numerctapgo = c.GetText(18);
        h.retban = c.GetShort(19);
        h.factreten = c.GetShort(20);
        h.rfcfact = c.GetText(21);
        h.nomcliente = c.GetText(22);
        h.domicilio = c.GetText(23);
        h.domicilio2 = c.GetText(24);
        h.ciudadfact = c.GetText(25);
        h.factCodPos = c.GetText(26);
        h.comentfact = c.GetText(27);
        // Columns 29 to 31 form the spread; column 28, the stored UUID, is kept beside it in the
        // row. An empty invoice date gives year 0.
        const revenue::cfdi::UuidSpread spread{.coreFolio = c.GetLong(29),
                                               .year = short(h.fecfact.isEmptyDay() ? 0 : h.fecfact.year()),
                                               .client = c.GetLong(30),
                                               .tipoCoreNE = c.GetShort(31)};
        rows.push_back({h, c.GetText(28), spread});
    }
    c.SetClosable();

    for (const auto& [h, stored, spread] : rows) {
        state.found = true;
        state.header = h;
        state.storedFolioFiscal = stored;
        state.spread = spread;
        issuerCode = TipoForBranch(h.emfc, h.facMov151, issuerCode);

        // Receiver's address source.
        ReceiverPlace place;
        const revenue::cfdi::Settings& s = revenue::cfdi::Current();
        // For tipcte 2 the catalogues are not searched, and the flag says only whether the RFC is
        // the special customer's. The place names stay empty then, which does no harm: a true flag
        // passes the same RFC test in FillReceiver, which takes the configured address instead.
        if (h.tipcte == 2)
            place.flag = !s.SpecialCustomerRfc.trimmed().isEmpty() &&
                         qv::RTrim(h.rfcfact) == qv::RTrim(s.SpecialCustomerRfc);
        else
            place = FindReceiverInCatalogs(h.rfcfact);

        // Header.
        cfd.Version = QStringLiteral("3.3");
        cfd.Serie_o = h.numser;
        cfd.Folio = h.numfact;
        cfd.Fecha = h.fecfact2;
        cfd.Cveformapago = PaymentFormKey(h.formaPago);
        cfd.Cvemetodopago = h.metodoPago;
        cfd.Cveusocfdi = h.usoCfdi;
        cfd.Sucursal = branch;
        cfd.Unidadope = unit;
        cfd.Tiporelacion = h.tipoRelacion;
        cfd.Foliofiscalorigen = qv::Trim(h.folioFiscalOrigen);
        cfd.Tipodocumento = h.tipdoc;

        // Approval changes these copies only when a rule matches. Series DDFFTC with folio
        // 00000001 gives 28140 and 2009; a series without a rule puts the caller's own number and
        // year into the record.
        int number = approvalNumber;
        short year = approvalYear;
        Approval(h.numser, h.numfact, number, year);
        approvalNumber = number;
        cfd.Noaprobacion = Currency::fromInt(number);
        cfd.Anoaprobacion = year;

        cfd.Condicionesdepago_o.clear();
        // Type 3 is an outgoing receipt (E), types 1 and 4 are income (I); any other type leaves
        // the value already in the record.
        if (h.tipdoc == 3)
            cfd.Tipodecomprobante = QStringLiteral("E");
        else if (h.tipdoc == 1 || h.tipdoc == 4)
            cfd.Tipodecomprobante = QStringLiteral("I");
        cfd.Numctapago = h.numerctapgo;

        // Issuer.
        PCFDDATOSEMISORZEP_MOD::Execute(branch, unit, cfd);
        // Must follow the issuer step, which has just filled this postal code from the settings.
        cfd.Lugarexpedicion = cfd.Emisor->Domiciliofiscal->Codigopostal;
        cfd.Emisor->Nombre = clean(cfd.Emisor->Nombre);

        FillReceiver(cfd, h, place, lists);
        const std::vector<Line> lines = readLines(h);
        for (const Line& l : lines) {
            // The loop stops at the first refused line, since the next assignment would overwrite
            // its text. The record is still filled to the end, so only Execute acts on the
            // refusal.
            state.rateRefusal = docs::UnchargedRateText(l.ivalin, l.tasaIeps, l.consfac);
            if (!state.rateRefusal.isEmpty())
                break;
        }
        FillLinesAndTotals(cfd, h, lines, clean);
        // Comes last because the promissory note reads the total, the receiver and the place of
        // issue from the record.
        FillAddenda(cfd, h);
    }
    return state.found;
}

// Does nothing when the program runs without a main form.
void setStatus(const QString& text) {
    if (qv::MainForm* f = qv::MainForm::Instance()) f->SetPanel(3, text);
}

// The document's lines, by its whole key (the primary key of ZEP.FACT1 serves).
int countLines(const DocumentKey& key) {
    // The inner join leaves out lines that have no document row in ZEP.FACT. The key condition
    // needs the alias T1, because both tables have the key's columns.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09727"), QStringLiteral("PCFDIV3_MOD"),
        QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 T1 INNER JOIN ZEP.FACT T2 ON T2.emfc = T1.emfc AND "
                       "T2.scfc = T1.scfc AND T2.alfc = T1.alfc AND T2.numser = T1.numser AND T2.numfact = T1.numfact "
                       "AND T2.tipcte = T1.tipcte AND T2.tipdoc = T1.tipdoc WHERE ") +
            DocumentKey::Where(QStringLiteral("T1")));
    key.Bind(c);
    int n = 0;
    if (c.FetchFirst() == 0) n = c.GetLong(1);
    c.SetClosable();
    return n;
}

// Joins the failed step, a blank line, the service's error and the advice that the document exists
// without a UUID and can be completed later.
QString serviceFailure(const QString& what, const QString& error) {
    return what + qv_strf_mod::NewLine() + qv_strf_mod::NewLine() + error + qv_strf_mod::NewLine() +
           QStringLiteral("El documento quedó emitido sin Folio Fiscal; puede generarlo o recuperarlo desde "
                          "Generar CFDI.");
}

} // namespace

// ---------------------------------------------------------------- pure steps

int TipoForBranch(short branch, short facMov151, int current) {
    // Branches 1 to 19 and 40 to 59 depend on facMov151, those from 20 to 39 and 60 to 79 do not.
    // Branch 45 gives 11 when facMov151 is 1 and 2 otherwise; branch 25 gives 18; branch 80 keeps
    // the current value.
    if ((branch >= 1 && branch <= 19) || (branch >= 40 && branch <= 59)) return facMov151 == 1 ? 11 : 2;
    if ((branch >= 20 && branch <= 39) || (branch >= 60 && branch <= 79)) return 18;
    return current;
}

// Finds the approval number and year for a series and folio; the first matching rule wins. Without
// a match it returns false and leaves number and year untouched. Folios are compared as text, so
// they must have eight digits with leading zeros: "00000950" lies within the first range, while
// "950" sorts above "00008000".
bool Approval(const QString& seriesIn, const QString& folioIn, int& number, short& year) {
    const QString series = qv::Trim(seriesIn);
    const QString folio = qv::Trim(folioIn);
    const SeriesGroups& g = groups();
    // Both ends belong to the range, whereas `above` leaves its limit out; so folio 00008000 of an
    // f1 series is still in the first range and 00008001 is in the later one.
    const auto between = [&](const char* lo, const char* hi) {
        return folio >= QLatin1String(lo) && folio <= QLatin1String(hi);
    };
    const auto above = [&](const char* lo) { return folio > QLatin1String(lo); };
    const auto set = [&](int n, short y) {
        number = n;
        year = y;
        return true;
    };
    const bool micf = series == QLatin1String("DMICFTM"), micr = series == QLatin1String("DMICRTM");
    if (g.f1.contains(series) && between("00000001", "00008000")) return set(28140, 2009);
    if (g.r1.contains(series) && between("00000001", "00001000")) return set(28140, 2009);
    if (g.c1.contains(series) && between("00000001", "00001000")) return set(28140, 2009);
    if (g.f2.contains(series) && between("00000001", "00008000")) return set(28200, 2009);
    if (g.rc2.contains(series) && between("00000001", "00001000")) return set(28200, 2009);
    // These two series change one folio earlier than the others: DMICFTM 00007999 gets 28007 and
    // 00008000 already gets 28200. They also have a second closed range before the open one
    // further down.
    if ((micf && between("00000001", "00007999")) || (micr && between("00000001", "00000999"))) return set(28007, 2009);
    if (micf && between("00008000", "00016000")) return set(28200, 2009);
    if (micr && between("00001000", "00002000")) return set(28200, 2009);
    // DMICCTM shares only the first range of rc2. Its folio 00001001 matches no later rule, so the
    // result is false.
    const bool rc2High = g.rc2.contains(series) && series != QLatin1String("DMICCTM");
    // Everything beyond the closed ranges falls here, with no upper limit. DMICFTM and DMICRTM
    // arrive later than the rest, above 00016000 and 00002000.
    if (((g.f1.contains(series) || g.f2.contains(series)) && above("00008000")) ||
        ((g.r1.contains(series) || g.c1.contains(series) || rc2High) && above("00001000")) ||
        (micf && above("00016000")) || (micr && above("00002000")))
        return set(191587, 2010);
    // From here on the series alone decides, whatever the folio is.
    if (g.y1.contains(series)) return set(1294879, 2011);
    if (g.y2.contains(series)) return set(1294925, 2011);
    if (g.y3.contains(series)) return set(1177133, 2011);
    if (g.y4.contains(series)) return set(1177389, 2011);
    return false;
}

// Keeps the last two characters of the padded number: 3 becomes "0003" and then "03", 99 stays
// "99", and 0 gives "00".
QString PaymentFormKey(short formaPago) { return (QStringLiteral("000") + QString::number(formaPago)).right(2); }

// Reads both tables afresh on each call; build does it once per document and passes the lists on.
// Empty tables give empty lists, with which CleanText returns its text unchanged.
CharacterLists LoadCharacterLists() {
    CharacterLists lists;
    qv::data::Cursor& no = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09722"), QStringLiteral("PCFDIV3_MOD"),
        QStringLiteral("SELECT CaracterNO FROM ZEP.CARACTERESNO ORDER BY CaracterNO"));
    no.SetFetchSize(10);
    // The characters are joined in table order, and that order matters: CleanText deletes the
    // first one and replaces the others with a blank.
    for (int st = no.FetchFirst(); st == 0; st = no.FetchNext()) lists.forbidden += qv::RTrim(no.GetText(1));
    no.SetClosable();
    lists.forbidden = qv::Trim(lists.forbidden);

    qv::data::Cursor& rem = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09723"), QStringLiteral("PCFDIV3_MOD"),
        QStringLiteral("SELECT BuscarCarac, RemplazarPor FROM ZEP.CARACTERESBUSCAREM ORDER BY BuscarCarac"));
    rem.SetFetchSize(10);
    for (int st = rem.FetchFirst(); st == 0; st = rem.FetchNext()) {
        const QString search = qv::RTrim(rem.GetText(1));
        // An empty search text is left out, because QString::replace would insert the replacement
        // around every character. A replacement that is all blanks becomes empty, so its search
        // text is simply deleted.
        if (!search.isEmpty()) lists.search.emplace_back(search, qv::RTrim(rem.GetText(2)));
    }
    rem.SetClosable();
    return lists;
}

// Applies the forbidden characters first and the replacements after them, so a replacement may
// bring back a forbidden character. With the forbidden list "|#", the text "A|B#C" becomes "AB#C"
// and then "AB C". The text is trimmed only when at least one of the lists has entries.
QString CleanText(const QString& text, const CharacterLists& lists) {
    QString t = text;
    if (!lists.forbidden.isEmpty()) {
        t = qv::Trim(t);
        for (qsizetype i = 0; i < lists.forbidden.size(); ++i) {
            const QChar ch = lists.forbidden.at(i);
            // A blank in the list is skipped, as replacing blanks with blanks would change
            // nothing.
            if (ch == QLatin1Char(' ')) continue;
            // The first character of the list is taken out, closing the gap;
            // every other one leaves a blank in its place.
            t.replace(ch, i == 0 ? QString() : QStringLiteral(" "));
        }
        t = qv::Trim(t);
    }
    // Each pair works on the result of the pair before it, in the order of BuscarCarac, so an
    // earlier replacement can create a match for a later one.
    for (const auto& [search, replacement] : lists.search) t.replace(search, replacement);
    if (!lists.search.empty()) t = qv::Trim(t);
    return t;
}

// Searches the two supplier catalogues for the RFC and turns the codes found into names. The flag
// tells whether a row was found, not whether all the names were: a code missing from its catalogue
// leaves an empty name with the flag still true.
ReceiverPlace FindReceiverInCatalogs(const QString& rfc) {
    ReceiverPlace place;
    // Trimmed and in upper case, to match the UPPER(TRIM(...)) applied to the column in both
    // queries.
    const QString key = qv::Trim(rfc).toUpper();
    short state = 0, municipality = 0, locality = 0;
    const auto look = [&](const QString& cursor, const QString& sql) {
        qv::data::Cursor& c =
            qv::data::Cursor::Declare(qvmdlcon_MOD::Conncataoracle, cursor, QStringLiteral("PCFDIV3_MOD"), sql);
        c.SetFetchSize(10);
        c.SetText(1, key);
        // Reads to the end, so when several rows share the RFC the codes of the last one count.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            state = c.GetShort(1);
            municipality = c.GetShort(2);
            locality = c.GetShort(3);
            place.flag = true;
        }
        c.SetClosable();
    };
    // A blank RFC identifies nobody, so no query is made and the flag stays false.
    if (key.isEmpty()) return place;
    look(QStringLiteral("P09729"), QStringLiteral("SELECT EstClave, MunClave, LocClave FROM CATALOGOS.PROVEEDOR "
                                                  "WHERE UPPER(TRIM(ProvRFC)) = ? ORDER BY ProvRFC"));
    // The second catalogue is asked only when the first has no row, so PROVEEDOR takes precedence
    // over PROVSERV.
    if (!place.flag)
        look(QStringLiteral("P097210"), QStringLiteral("SELECT EstClave, MunClave, LocClave FROM CATALOGOS.PROVSERV "
                                                       "WHERE UPPER(TRIM(ProvSRFC)) = ? ORDER BY ProvSRFC"));
    if (!place.flag) return place;
    place.state = placeName(QStringLiteral("P097211"),
                            QStringLiteral("SELECT EdoDes FROM CATALOGOS.ESTADO WHERE EdoCve = ? ORDER BY EdoCve"),
                            {state});
    // Municipality and locality are looked up together with the codes above them, because their
    // queries need the whole chain of keys.
    place.municipality = placeName(
        QStringLiteral("P097212"),
        QStringLiteral("SELECT MunDes FROM CATALOGOS.MUNICIPIO WHERE EdoCve = ? AND MunCve = ? ORDER BY EdoCve, MunCve"),
        {state, municipality});
    place.locality = placeName(QStringLiteral("P097213"),
                               QStringLiteral("SELECT LocDes FROM CATALOGOS.LOCALIDAD WHERE EdoCve = ? AND MunCve = ? "
                                              "AND LocCve = ? ORDER BY EdoCve, MunCve, LocCve"),
                               {state, municipality, locality});
    return place;
}

// Chooses between three sources for the address: the configured one for the special customer, the
// catalogue's place names when the flag is set, or the document's own city. Receptor and its
// Domicilio are created when missing, and the fields without a source are cleared so that a reused
// record keeps nothing from an earlier document.
void FillReceiver(CFD& cfd, const Header& h, const ReceiverPlace& place, const CharacterLists& lists) {
    if (!cfd.Receptor) cfd.Receptor = make<CFD_Receptor>();
    CFD_Receptor& r = *cfd.Receptor;
    r.Rfc = qv::RTrim(h.rfcfact);
    r.Nombre = CleanText(qv::Trim(h.nomcliente), lists);
    if (!r.Domicilio) r.Domicilio = make<CFD_Receptor_Domicilio>();
    CFD_Receptor_Domicilio& d = *r.Domicilio;
    const revenue::cfdi::Settings& s = revenue::cfdi::Current();
    // The flag alone is not enough here, because it is also set for a receiver found in the
    // catalogues; the RFC has to match as well.
    const bool special = place.flag && !s.SpecialCustomerRfc.trimmed().isEmpty() &&
                         qv::RTrim(h.rfcfact) == qv::RTrim(s.SpecialCustomerRfc);
    const QString street = qv::RTrim(h.domicilio) + QLatin1Char(' ') + qv::RTrim(h.domicilio2);
    d.Nointerior_o.clear();
    d.Referencia_o.clear();
    d.Pais = QStringLiteral("MEXICO");
    if (special) {
        const revenue::cfdi::Address& a = s.SpecialCustomerAddress;
        d.Calle_o = a.street;
        d.Noexterior_o = a.exterior;
        d.Colonia_o = a.colony;
        d.Localidad_o = a.locality;
        d.Municipio_o = a.municipality;
        d.Estado_o = a.state;
        d.Codigopostal_o = a.postalCode;
    } else {
        d.Calle_o = street;
        d.Noexterior_o.clear();
        d.Colonia_o.clear();
        // The catalogue's locality replaces the document's city even when its name came back
        // empty. Street and postal code always come from the document in this branch.
        d.Localidad_o = place.flag ? place.locality : h.ciudadfact;
        d.Municipio_o = place.flag ? place.municipality : QString();
        d.Estado_o = place.flag ? place.state : QString();
        d.Codigopostal_o = h.factCodPos;
    }
}

// Conceptos, Retenciones_o and Traslados_o must already exist in the record; Impuestos is created
// if needed. The lists are cleared before they are filled, so calling this again for the same
// record does not double the lines or taxes.
void FillLinesAndTotals(CFD& cfd, const Header& h, const std::vector<Line>& lines,
                        const std::function<QString(const QString&)>& clean) {
    // The document's discount and its two withholding flags apply to every line, so they are set
    // once for all the ComputeLine calls.
    const docs::TaxOptions opts = docs::TaxOptions::ForCfdi(h.descto, h.retban == 1, h.factreten == 1);
    const bool agencyBranch = h.emfc >= 20 && h.emfc <= 39;
    cfd.Conceptos->Clear();
    std::vector<docs::LineAmounts> amounts;
    amounts.reserve(lines.size());
    for (const Line& in : lines) {
        const docs::LineAmounts la =
            docs::ComputeLine({in.cantidad, in.puni, in.ivalin, in.tasaIeps, in.ivaIeps == 1}, opts);
        // Kept so that ComputeTotals adds up the same figures that the lines print.
        amounts.push_back(la);

        auto c = make<CFD_Concepto>();
        c->Cantidad = in.cantidad;
        // Branches 20 to 39 print a blank in place of the unit and the article number.
        c->Unidad_o = agencyBranch ? QStringLiteral(" ") : qv::Trim(in.unidadMed);
        c->Noidentificacion_o = agencyBranch ? QStringLiteral(" ") : QString::number(in.cveArt);
        const QString descr = qv::Trim(in.descrip);
        // An empty description becomes one blank and is not cleaned. The clean function itself may
        // be empty, and then the description is taken as it is.
        c->Descripcion = descr.isEmpty() ? QStringLiteral(" ") : (clean ? clean(descr) : descr);
        c->Valorunitario = in.puni;
        c->Desctoart = la.discount;
        c->Importe = la.amount;
        c->Claveprodserv = qv::RTrim(in.claveProdServ);
        c->Claveunidad = qv::RTrim(in.claveUnidad);
        // The VAT fields are filled only when VAT is charged; otherwise the new concept keeps its
        // defaults. "002" is the tax authority's key for IVA, and "003" further down is the one
        // for IEPS.
        if (la.vatCharged) {
            c->Banderaiva = 1;
            c->Importeivap = la.vat;
            c->Tasaocuotap = docs::RateText(la.vatRate);
            c->Tipofactorp = QStringLiteral("Tasa");
            c->Tipoimpuestop = QStringLiteral("002");
            c->Baseimportep = la.vatBase;
        }
        // The flag and the charge are separate: a line can be marked for IEPS and yet have no IEPS
        // amount, rate or base.
        if (la.iepsFlag) c->Banderaieps = 1;
        if (la.iepsCharged) {
            c->Importeiepsp = la.ieps;
            c->Tasaocuotaiepsp = docs::RateText(la.iepsRate);
            c->Tipofactoriepsp = QStringLiteral("Tasa");
            c->Tipoimpuestoiepsp = QStringLiteral("003");
            c->Baseimporteiepsp = la.iepsBase;
        }
        // The line's withholding is of VAT, hence the same key "002" as for the VAT charged, but
        // with its own rate and base.
        if (la.withholding != docs::Withholding::None) {
            c->Banderareten = 1;
            c->Importereten = la.withheld;
            c->Tasaocuotareten = docs::RateText(la.withholdingRate);
            c->Tipofactorreten = QStringLiteral("Tasa");
            c->Tipoimpuestoreten = QStringLiteral("002");
            c->Baseimportereten = la.withholdingBase;
        }
        cfd.Conceptos->Add(c);
    }
    const docs::DocumentTotals t = docs::ComputeTotals(amounts);

    // The document's withholding is the sum of its lines' withholdings, so
    // that the lines and the totals agree in every combination of the flags.
    cfd.Retenciones_o->Clear();
    // Either flag adds the entry, even when the amount withheld is zero. With both flags set, the
    // freight rate is the one shown.
    if (h.retban == 1 || h.factreten == 1) {
        auto r = make<CFD_Retencion>();
        r->Impuesto = QStringLiteral("IVA");
        r->Importe = t.withheld;
        r->Tasaocuota = docs::RateText(h.retban == 1 ? docs::FreightWithholdingRate() : docs::VatRate());
        r->Tipofactor = QStringLiteral("Tasa");
        r->Tipoimpuesto = QStringLiteral("002");
        cfd.Retenciones_o->Add(r);
    }
    cfd.Traslados_o->Clear();
    Currency transferred;
    // One entry covers the VAT of all lines, and it is left out when there is none. Tasa holds the
    // percentage as a whole number, while Tasaocuota holds the text of the rate.
    if (t.vat.sign() > 0) {
        auto tr = make<CFD_Traslado>();
        tr->Impuesto = QStringLiteral("IVA");
        tr->Tasa = Currency::fromInt(16);
        tr->Importe = t.vat;
        tr->Tasaocuota = docs::RateText(docs::VatRate());
        tr->Tipofactor = QStringLiteral("Tasa");
        tr->Tipoimpuesto = QStringLiteral("002");
        transferred += tr->Importe;
        cfd.Traslados_o->Add(tr);
    }
    // IEPS gets one entry per rate. The rate is a fraction, so 0.08 appears in Tasa as 8.
    for (const docs::RateTotal& rt : t.iepsByRate) {
        // A rate without a positive amount gets no entry and is not added to `transferred`, so the
        // total of transferred taxes equals the sum of the entries listed.
        if (rt.amount.sign() <= 0) continue;
        auto tr = make<CFD_Traslado>();
        tr->Impuesto = QStringLiteral("IEPS");
        tr->Tasa = rt.rate * 100;
        tr->Importe = rt.amount;
        tr->Tasaocuota = docs::RateText(rt.rate);
        tr->Tipofactor = QStringLiteral("Tasa");
        tr->Tipoimpuesto = QStringLiteral("003");
        transferred += tr->Importe;
        cfd.Traslados_o->Add(tr);
    }
    if (!cfd.Impuestos) cfd.Impuestos = make<CFD_Impuestos>();
    cfd.Impuestos->Totalimpuestosretenidos = t.withheld;
    cfd.Impuestos->Totalimpuestostrasladados = transferred;
    cfd.Subtotal = t.subtotal;
    cfd.Descuento_o = t.discount;
    cfd.Motivodescuento_o = QStringLiteral("BONIFICACION");
    // Charged taxes are added, discount and withholding taken off: subtotal 1000.00, discount
    // 100.00, withheld 36.00 and transferred 144.00 give 1008.00.
    cfd.Total = t.subtotal - t.discount - t.withheld + transferred;
}

// Relation "04" adds the notice that this document replaces the related one. The notice is added
// to an empty comment too, so such a document always gets a COMENTARIOS item.
QString CommentText(const QString& comentfact, const QString& tipoRelacion) {
    QString comment = qv::RTrim(comentfact);
    if (qv::RTrim(tipoRelacion) == QLatin1String("04"))
        comment = qv::Trim(comment) +
                  QStringLiteral("       ***   ESTE DOCUMENTO CANCELA Y SUSTITUYE AL CFDI RELACIONADO  ***");
    return comment;
}

// Reads the total, receiver and place of issue from the record, so these must be filled before. A
// missing receiver or place gives empty text at that point of the note instead of a null
// dereference.
QString PromissoryNote(const CFD& cfd, const qv::Date& issueDate) {
    const revenue::cfdi::Settings& s = revenue::cfdi::Current();
    // Payment falls due 30 calendar days after issue: a note of 5 January 2018 reads "4 DE FEBRERO
    // DE 2018".
    const qv::Date due = issueDate.addDays(30);
    const QString dueText = QString::number(due.day()) + QStringLiteral(" DE ") + monthName(due).toUpper() +
                            QStringLiteral(" DE ") + QString::number(due.year());
    const QString words = QLatin1Char('(') + PIMPLET_MOD::Words(cfd.Total) + QStringLiteral("),");
    const CFD_Receptor_Domicilio* rd = cfd.Receptor && cfd.Receptor->Domicilio ? cfd.Receptor->Domicilio.get() : nullptr;
    const CFD_Emisor_ExpedidoEn_o* place =
        cfd.Emisor && cfd.Emisor->Expedidoen_o ? cfd.Emisor->Expedidoen_o.get() : nullptr;
    const QString receiverLocality = rd ? rd->Localidad_o : QString();
    return QStringLiteral("                                    BUENO POR:") +
           qv_stdfu_mod::StrNumber(cfd.Total, 15, 2) + QStringLiteral(". ") + QStringLiteral("EN LA CIUDAD DE ") +
           receiverLocality + QStringLiteral(", A ") + QString::number(issueDate.day()) + QStringLiteral(" DE ") +
           monthName(issueDate).toUpper() + QStringLiteral(" DE ") + QString::number(issueDate.year()) +
           QStringLiteral(". DEBO Y PAGARÉ INCONDICIONALMENTE A LA ORDEN DE ") + s.CreditorName +
           QStringLiteral(", LA CANTIDAD DE ") + qv_stdfu_mod::FormatNumber(cfd.Total, QStringLiteral("$ ###,###,###,##0.00")) +
           QLatin1Char(' ') + words.toUpper() +
           QStringLiteral(" IMPORTE QUE AMPARA LA MERCANCÍA DESCRITA EN ESTE DOCUMENTO Y QUE HE RECIBIDO A MI ENTERA") +
           QStringLiteral(" SATISFACCIÓN, Y QUE LIQUIDARÉ EL DÍA ") + dueText + QStringLiteral(" EN ") +
           (place ? place->Calle_o : QString()) + QStringLiteral(", ") + (place ? place->Localidad_o : QString()) +
           QStringLiteral(". DATOS DEL DEUDOR SUSCRIPTOR: NOMBRE: ") + (cfd.Receptor ? cfd.Receptor->Nombre : QString()) +
           QStringLiteral("  DIRECCIÓN: ") + (rd ? rd->Calle_o : QString()) + QStringLiteral(", ") + receiverLocality;
}

// Adds the items in a fixed order: note, comment, payment account, document type. An item whose
// source is blank, or not set, is left out altogether.
void FillAddenda(CFD& cfd, const Header& h) {
    // Creates a new item on every call, so equal tags would be listed twice and not merged.
    const auto add = [&cfd](const QString& tag, const QString& value) {
        auto item = make<CFD_AddendaItem>();
        item->Tagxml = tag;
        item->Valorxml = value;
        cfd.Addenda->Add(item);
    };
    // Only items of the document being built; the promissory note stays beside
    // the comment.
    cfd.Addenda->Clear();
    if (h.banpagare == 1) add(QStringLiteral("PAGARÉ"), PromissoryNote(cfd, h.fecfact));
    const QString comment = CommentText(h.comentfact, h.tipoRelacion);
    if (!qv::Trim(comment).isEmpty()) add(QStringLiteral("COMENTARIOS"), QLatin1Char(' ') + comment);
    if (!qv::Trim(h.numerctapgo).isEmpty()) add(QStringLiteral("NumCtaPago"), qv::Trim(h.numerctapgo));
    // A type of 0 or less is not written.
    if (h.tipdoc > 0) add(QStringLiteral("ClasificaDoc"), QString::number(h.tipdoc));
}

// Returns an XML text with one Poliza element, in which only the UUID, type, branch and unit vary
// and the other attributes are fixed. The stream writer escapes the attribute values, so they are
// passed as plain text.
QString PolizasText(const QString& uuid, int tipo, short branch, short unit) {
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Polizas"));
    w.writeEmptyElement(QStringLiteral("Poliza"));
    w.writeAttribute(QStringLiteral("UUID"), uuid);
    w.writeAttribute(QStringLiteral("TIPO"), QString::number(tipo));
    w.writeAttribute(QStringLiteral("POLIZA"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("FECHA"), QString());
    w.writeAttribute(QStringLiteral("CONTRARECIBO"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("ZAVOD"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("ESTADOPROC"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("SUCURSAL"), QString::number(branch));
    w.writeAttribute(QStringLiteral("UNIDAD"), QString::number(unit));
    w.writeAttribute(QStringLiteral("ALMACEN"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("ANIO"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("CFDISPREFOLIOCOM"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// True means only that the document was found. The stored UUID and any rate refusal stay in the
// local state and are not reported to the caller.
bool BuildRecord(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear, int& issuerCode) {
    ReadState state;
    return build(cfd, key, approvalNumber, approvalYear, issuerCode, state);
}

QString LastError() { return g_lastError; }
QString UnrecordedUuid() { return g_unrecorded; }

// On return uuid is filled only when the document holds a stored UUID, be it new, recovered or
// from before; in every other case it is empty. approvalNumber and issuerCode may have changed
// even when nothing was stamped, because build updates them first.
void Execute(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear, QString& uuid,
             int& issuerCode, const QString& environment, short origin,
             const std::optional<revenue::cfdi::UuidSpread>& spread) {
    g_lastError.clear();
    g_unrecorded.clear();
    uuid.clear();
    // Only origin 0 shows messages. Any other value runs silently, and the caller learns of a
    // failure through LastError.
    const auto tell = [origin](const QString& text, qv::MsgIcon icon = qv::MsgIcon::Information) {
        if (origin == 0) qv::ShowMessage(text, qv::MsgButtons::Ok, icon);
    };
    const auto fail = [&](const QString& text, qv::MsgIcon icon = qv::MsgIcon::Information) {
        g_lastError = text;
        tell(text, icon);
    };

    // The portal reports that failed in earlier runs are made first.
    QString unmarked;
    // Runs before the document is even looked up, so earlier reports are retried also when this
    // document turns out to be missing or already stamped.
    revenue::cfdi::ReportPendingToPortal(&unmarked);
    if (!unmarked.isEmpty())
        tell(unmarked, qv::MsgIcon::Warning);

    ReadState state;
    if (!build(cfd, key, approvalNumber, approvalYear, issuerCode, state)) {
        fail(kNoDocument);
        return;
    }

    // A document that already holds its UUID is never stamped again.
    if (revenue::cfdi::IsUuid(state.storedFolioFiscal)) {
        // This is no failure, so LastError stays empty. Anything in the column that is not a UUID,
        // such as blanks, lets the document go on to stamping.
        uuid = qv::Trim(state.storedFolioFiscal);
        tell(QStringLiteral("El Documento ya tiene Folio Fiscal ") + uuid);
        return;
    }
    // A tax the CFDI would leave out: the document is not sent.
    if (!state.rateRefusal.isEmpty()) {
        // Checked before the mark is taken, so there is nothing to release on this way out.
        fail(QStringLiteral("NO Fue Posible Timbrar el Documento %1: ").arg(key.LongName()) + state.rateRefusal,
             qv::MsgIcon::Warning);
        return;
    }

    // The document is this program's to stamp: marked under its row lock and
    // committed before anything is asked or sent; a second program is refused.
    const revenue::cfdi::StampingMark mark = revenue::cfdi::TakeStampingMark(key);
    // The row may have changed since build read it, so it can be missing, or stamped by another
    // program, even though the checks above passed. Only Taken goes on.
    switch (mark.state) {
    case revenue::cfdi::StampingMark::Missing:
        fail(kNoDocument);
        return;
    case revenue::cfdi::StampingMark::Busy:
        fail(mark.BusyText(key), qv::MsgIcon::Warning);
        return;
    case revenue::cfdi::StampingMark::AlreadyStamped:
        uuid = mark.uuid;
        tell(QStringLiteral("El Documento ya tiene Folio Fiscal ") + uuid);
        return;
    case revenue::cfdi::StampingMark::Taken:
        break;
    }

    // The UUID is stored in one unit with its spread and the mark that the
    // portal is still to be told.
    const revenue::cfdi::UuidUnit unit{.spread = spread.value_or(state.spread), .portalPending = true};

    // A document that went out before (its answer lost): the service may
    // know its UUID. One never sent is stamped without asking.
    short stamped = 0;
    // Comes before any new send, because stamping a document whose first answer was lost could
    // give it two UUIDs.
    const revenue::cfdi::EarlierSend earlier =
        revenue::cfdi::ResolveEarlierSend(key, mark, state.header.facMov151);
    switch (earlier.outcome) {
    case revenue::cfdi::EarlierSend::Failed:
        // Without an answer from the lookup it is not known whether a stamp exists, so the method
        // returns without sending; the message tells the user how to continue later.
        fail(serviceFailure(QStringLiteral("NO Fue Posible Timbrar el Documento: no se pudo consultar si ya tiene "
                                           "Folio Fiscal."),
                            earlier.text),
             qv::MsgIcon::Warning);
        return;
    case revenue::cfdi::EarlierSend::Refused:
        fail(earlier.text, qv::MsgIcon::Warning);
        return;
    case revenue::cfdi::EarlierSend::Recovered: {
        QString why;
        // The recovered UUID is handed to the caller only after it is stored. If storing fails,
        // uuid stays empty and the value can be read through UnrecordedUuid.
        if (const revenue::cfdi::UuidStored stored =
                revenue::cfdi::StoreUuid(key, earlier.uuid, QStringLiteral("3.3"), &why, unit);
            stored != revenue::cfdi::UuidStored::Stored) {
            g_unrecorded = earlier.uuid;
            fail(revenue::cfdi::UnstoredText(key, earlier.uuid, stored, why), qv::MsgIcon::Warning);
            return;
        }
        uuid = earlier.uuid;
        // Skips the send below but still lets the portal report run, as for a new stamp.
        stamped = 1;
        tell(QStringLiteral("CFDI Generado con Exito...  Proceda a imprimir"));
        revenue::cfdi::OpenPrintPage(uuid, environment, origin == 0);
        break;
    }
    case revenue::cfdi::EarlierSend::Send:
        break;
    }

    if (stamped != 1) {
        // Sets stamped to 1 only when the UUID is stored. The origin is passed as its silent
        // argument, so with origin 0 it shows the outcome itself and no message is repeated here.
        const PCFDCREARXML1V3_MOD::Sent sent = PCFDCREARXML1V3_MOD::Execute(
            cfd, key, uuid, stamped, short(issuerCode), environment, origin, unit);
        // Known: not stamped. A mark the database does not clear stays, as
        // after a lost answer, and the clerk is told.
        QString left;
        // Only these two results prove that no stamp exists, so only they release the mark. After
        // Unknown the service may have stamped the document, and releasing the mark would lose
        // that fact.
        if (sent == PCFDCREARXML1V3_MOD::Sent::NotSent || sent == PCFDCREARXML1V3_MOD::Sent::Refused)
            left = revenue::cfdi::ReleaseStampingMark(key, mark);
        if (!left.isEmpty())
            tell(left, qv::MsgIcon::Warning);
        // No answer, or a stamp not stored: the mark stays; the next attempt
        // asks the lookup first.
        if (sent == PCFDCREARXML1V3_MOD::Sent::Unrecorded)
            g_unrecorded = uuid;
        // The UUID of an unrecorded stamp was copied to g_unrecorded just before, so it is not
        // lost when uuid is cleared. A mark that could not be released adds its text to the error,
        // so that silent callers see it too.
        if (stamped != 1) {
            uuid.clear();
            g_lastError = PCFDCREARXML1V3_MOD::LastError();
            if (!left.isEmpty())
                g_lastError += QLatin1Char('\n') + left;
        }
    }

    // The portal learns of every document once its UUID is stored; a report
    // that fails is made again by the next stamping run.
    if (stamped == 1) {
        QString unmarkedNow;
        // A failed report is shown but does not set LastError, since the document itself is
        // stamped and its UUID stored.
        const QString failure = revenue::cfdi::ReportDocumentToPortal(key, uuid, issuerCode, &unmarkedNow);
        if (!failure.isEmpty())
            tell(revenue::cfdi::PortalReportText(QStringLiteral("El CFDI quedó timbrado"), failure),
                 qv::MsgIcon::Warning);
        if (!unmarkedNow.isEmpty())
            tell(unmarkedNow, qv::MsgIcon::Warning);
    }

    // Reached after a send or a recovery, whether or not a stamp came of it; the early returns
    // above leave the status panel as it was.
    if (origin == 0)
        setStatus(countLines(key) == 0
                      ? QStringLiteral("NO EXISTEN REGISTRO DE COMPROBANTES FISCALES DIGITALES PARA SER ENVIADOS")
                      : QStringLiteral("Enviando información de CFDIs ..."));
}

} // namespace PCFDIV3_MOD
