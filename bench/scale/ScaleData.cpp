#include "bench/scale/ScaleData.h"

#include "db/Schema.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/data/SqliteFunctions.h"

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace scale {

namespace {

constexpr int kItems = 200;
constexpr int kFirstFolio = 101;
constexpr int kFirstCopyFolio = 100001;
// The penalty drafts of one provider (copies of the demo's FC 00000901) are
// numbered below the other drafts' copies.
constexpr int kFirstPenaltyDraft = 50001;
constexpr int kYears = kLastYear - kFirstYear + 1;
constexpr int kBranches = 59;
constexpr int kNoteLines = 10;      // lines of each delivery note (ZEP.CARGA1)
constexpr int kRequestLines = 5;    // ZEP.DISPERSION1 lines of each request
constexpr int kMaizeLines = 5;      // ZEP.MAIZ1 lines of each maize document

// The counts of the rows: the organisation's, each divided by the options'
// divisor (at least one of each).
struct Sizes {
    explicit Sizes(const ScaleOptions& o)
    {
        const auto part = [&o](int whole) { return std::max(1, whole / std::max(1, o.divisor)); };
        clients = part(20000);
        // Divided by ten at most: the last month of a small database still
        // holds some of them with their review date.
        copies = std::max(1, 20000 / std::clamp(o.divisor, 1, 10));
        remissions = part(120000);
        commercialInvoices = part(120000);
        penaltyDrafts = part(2000);
        // The suppliers after the large one share the rows by a step of 7:
        // their number less one stays prime to it, so that every one has some.
        suppliers = std::max(2, part(5000));
        while ((suppliers - 1) % 7 == 0)
            ++suppliers;
        payablesPerYear = part(50000);
        notesPerYear = part(25000);
        windowCr = part(200000);
        windowInvoices = part(500000);
        maizeDocuments = part(20000);
        requests = part(10000);
        unsentRequests = std::max(1, std::min(requests, part(20)));
    }
    int clients;              // about 50 documents each (at the organisation's scale)
    int copies;               // the commercial system's invoices under collection control
    int remissions;           // the commercial system's remissions
    int commercialInvoices;   // the commercial system's own invoices
    int penaltyDrafts;        // the penalty drafts of one provider
    int suppliers;            // of the newer programs (ZEP.PROV, ZEP.CPPROVEEDORES)
    int payablesPerYear;      // ZEP.CORE1 contra-recibos of a year
    int notesPerYear;         // delivery notes of ZEP.CARGA1 of a year
    int windowCr;             // ZEP.CONTRAR1
    int windowInvoices;       // ZEP.FFACTURAS1
    int maizeDocuments;       // ZEP.MAIZ
    int requests;             // ZEP.DISPERSION
    int unsentRequests;       // the last requests, whose lines are not sent yet
};

QDate FirstDay() { return QDate(kFirstYear, 1, 1); }
// The days of the data, its first to its last.
int Days() { return int(FirstDay().daysTo(LastDay())) + 1; }
// The first day as the statements write it.
QString FirstDayText() { return FirstDay().toString(QStringLiteral("yyyy-MM-dd")); }

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// --- the rows ------------------------------------------------------------------

// Columns written for a document, in this order (the demo's own list).
const char* const kFactColumns[] = {
    "emfc", "scfc", "alfc", "numser", "numfact", "tipcte", "tipdoc", "fcnomemp", "fcnomsuc", "fcnomalm", "ncliente",
    "ncliente2", "nomcliente", "rfcfact", "domicilio", "domicilio2", "ciudadfact", "FactCodPos", "NClienteExt",
    "fecfact", "fecfact2", "comentfact", "FolioFiscal", "CfdiVersion", "f_CveFormaPago", "f_CveMetodoPago",
    "f_CveUsoCFDI", "TipoRelacion", "FacFolioFiscalOrigen", "f_CodigoPostal", "f_CveRegimenFiscal", "DesctoFact",
    "retban", "factreten", "banpagare", "factmetodopago", "numerbcopgo", "numerctapgo", "cancelfac", "cvemovcan",
    "cancelcfd", "numserx", "numfactx", "cvecan", "cvecanxx", "statuspago", "DoctoB", "FacMov151",
    "ElaboroZavod151", "ElaboroZavodServ", "FacFolCore", "FacTipoCoreNe", "ultconse", "factayo", "fecrevision",
    "ReciboFiscal", "PagadoCon", "TotalDocto", "TotalCxc", "ReferDePago", "AnioFact"};
constexpr int kFactCount = int(sizeof(kFactColumns) / sizeof(kFactColumns[0]));
// Where FacMov151 lies among them (ElaboroZavod151 follows it).
const int kFacMov151 = [] {
    int i = 0;
    while (i < kFactCount && qstrcmp(kFactColumns[i], "FacMov151") != 0)
        ++i;
    return i;
}();

const char* const kLineColumns[] = {
    "emfc", "scfc", "alfc", "numser", "numfact", "tipcte", "tipdoc", "consfac", "cantidad", "descrip", "puni",
    "ivalin", "suc", "Uoperativa", "ppartida", "impnvoiva", "TasaIeps", "IvaIeps", "UnidadMed", "AreaZavodFac",
    "f_CveArt", "f_ClaveProdServ", "f_ClaveUnidad"};
constexpr int kLineCount = int(sizeof(kLineColumns) / sizeof(kLineColumns[0]));

using Row = std::vector<std::string>;

std::string Folio(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%08d", n);
    return b;
}

std::string Decimal3(std::int64_t thousandths)
{
    char b[32];
    std::snprintf(b, sizeof b, "%lld.%03lld", static_cast<long long>(thousandths / 1000),
                  static_cast<long long>(thousandths % 1000));
    return b;
}

struct DocumentRows {
    Row header;
    std::vector<Row> lines;
    Row receipt;   // a receipt issued beside the document (empty: none)
    // Its copies in the units at the edge of a few documents (kEdgeUnits),
    // headers and their lines.
    std::vector<Row> edgeHeaders, edgeLines;
};

// The client of document i of `clients`: every 200th document is of the
// report client.
int ClientOfDocument(int i, int clients)
{
    return i % 200 == 0 ? kReportClient : 1 + int((Mix(std::uint64_t(i)) >> 8) % std::uint64_t(clients));
}

// A value the loaders write as NULL.
const std::string kNull = "\\N";

// The units of branch 1 at the edge of a few documents a year (the number
// below which what an area selects of a year is read by its key): each holds
// that many of the last year's documents, and no others.
struct EdgeUnit {
    int unit, documents;
};
constexpr EdgeUnit kEdgeUnits[] = {{3, kEdgeDocuments - 1}, {4, kEdgeDocuments}, {5, kEdgeDocuments + 1}};

// Document i of the million (each document follows from its number alone).
class Documents {
public:
    void make(int i, DocumentRows& out)
    {
        const std::uint64_t h = Mix(std::uint64_t(i));
        const int r = i % 100;
        const char* series = r < 90 ? "FC" : (r < 97 ? "NC" : "ND");
        const int tipdoc = r < 90 ? 1 : (r < 97 ? 3 : 4);
        // Documents before this one in its series.
        const int full = i / 100;
        const int before = r < 90 ? full * 90 + r : (r < 97 ? full * 7 + r - 90 : full * 3 + r - 97);
        const std::string folio = Folio(kFirstFolio + before);
        const int tipcte = (h % 10) < 7 ? 2 : ((h % 10) < 9 ? 3 : 1);
        const int client = ClientOfDocument(i, clients_);
        const QDate day = FirstDay().addDays(qint64(i) * days_ / total_);
        const std::string date = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        const bool stamped = i < total_ - total_ / 100;
        const int discount = (h >> 20) % 20 == 0 ? 5 : 0;
        const int retban = (h >> 24) % 50 == 1 ? 1 : 0;
        const int factreten = retban == 0 && (h >> 24) % 50 == 2 ? 1 : 0;
        const int channel = tipdoc != 1 && (h >> 30) % 4 == 0 ? 57 : 1;
        char uuid[40];
        std::snprintf(uuid, sizeof uuid, "%08X-%04X-4%03X-8%03X-%012llX", unsigned(h >> 32), unsigned(h >> 16) & 0xffff,
                      unsigned(h >> 4) & 0xfff, unsigned(h >> 40) & 0xfff,
                      static_cast<unsigned long long>(Mix(h) & 0xffffffffffffULL));
        Row& d = out.header;
        d.assign(std::size_t(kFactCount), std::string());
        int c = 0;
        auto put = [&](std::string v) { d[std::size_t(c++)] = std::move(v); };
        put("1");
        put("1");
        put("1");
        put(series);
        put(folio);
        put(std::to_string(tipcte));
        put(std::to_string(tipdoc));
        put("OFICINAS CENTRALES");
        put("UNIDAD CENTRAL");
        put("ALMACEN CENTRAL");
        put(std::to_string(client));
        put(std::to_string(client));
        put("CLIENTE " + std::to_string(client) + " SA DE CV");
        put(RfcOfClient(client).toStdString());
        put("AV. PRINCIPAL " + std::to_string(client % 900 + 1));
        put("CENTRO");
        put("CIUDAD DE MEXICO");
        put("06000");
        put(" ");
        put(date + " 00:00:00");
        put(date + " 10:15:00");
        put("VENTA DE MERCANCIA");
        put(stamped ? std::string(uuid) : std::string(" "));
        put(stamped ? "3.3" : " ");
        put("3");
        // The report client pays in parts: its documents stay open to collect.
        put(client == kReportClient ? "PPD" : "PUE");
        put(tipdoc == 1 ? "G01" : "G02");
        put(" ");
        put(" ");
        put("06700");
        put("601");
        put(std::to_string(discount));
        put(std::to_string(retban));
        put(std::to_string(factreten));
        put("0");
        put("0");
        put("0");
        put(" ");
        put(" ");
        put("0");
        put("0");
        put(" ");
        put(" ");
        put("0");
        put(std::to_string(channel));
        put("0");
        put("0");
        put("0");
        put("0");
        put("0");
        put("0");
        put("0");
        put(std::to_string(1 + i % 3));
        put(std::to_string(day.year()));
        // Every twentieth document has its review date (the collections control lists it).
        put(i % 20 == 5 ? day.addDays(10).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString() : kNull);
        put("0");
        put("0");
        const int totalColumn = c++;   // once the lines are made
        const int receivableColumn = c++;
        const int referenceColumn = c++;
        d[std::size_t(referenceColumn)] = "0";
        // The year of its date, as the triggers keep it (its receipt's too).
        d[std::size_t(c++)] = std::to_string(day.year());

        // Every hundredth document (an invoice) comes of movement 151 of the
        // commercial system; every other one of those has its ZAVOD already.
        if (i % 100 == 3) {
            d[std::size_t(kFacMov151)] = "1";
            d[std::size_t(kFacMov151 + 1)] = (i / 100) % 2 == 0 ? "1" : "0";
        }

        // Every hundredth document has a receipt of the same client and day
        // (series RC, 10,000 in all); the last hundredth of them, like the
        // documents, still without fiscal folio.
        out.receipt.clear();
        if (i % 100 == 50) {
            out.receipt = d;
            Row& rc = out.receipt;
            rc[3] = "RC";
            rc[4] = Folio(kFirstFolio + i / 100);
            rc[6] = "2";
            rc[21] = "PAGO DE FACTURAS";
            rc[totalColumn - 3] = kNull;   // review date
            rc[totalColumn - 2] = "1";     // a fiscal receipt
            rc[totalColumn] = "0";         // no lines: stored as the payment receipts store it
            rc[std::size_t(receivableColumn)] = "0";   // no lines
            // Every other receipt was paid into the bank (its income voucher
            // is made once it is stamped; see IncomeVouchers()).
            if ((i / 100) % 2 == 0) {
                rc[36] = "12";
                rc[std::size_t(referenceColumn)] = std::to_string(i);
            }
        }

        const int lines = 1 + i % 3;
        out.lines.resize(std::size_t(lines));
        for (int k = 0; k < lines; ++k) {
            const std::uint64_t g = Mix(h + std::uint64_t(k) + 1);
            Row& l = out.lines[std::size_t(k)];
            l.assign(std::size_t(kLineCount), std::string());
            int n = 0;
            auto lput = [&](std::string v) { l[std::size_t(n++)] = std::move(v); };
            for (int key = 0; key < 7; ++key)
                lput(d[std::size_t(key)]);
            lput(std::to_string(k + 1));
            lput(Decimal3(std::int64_t(1 + g % 40) * 1000 + ((g >> 8) % 4 == 0 ? 500 : 0)));
            lput("ARTICULO " + std::to_string(g % 5000) + " DE LINEA");
            lput(Decimal3(std::int64_t((g >> 12) % 500000) * 10 + std::int64_t((g >> 40) % 10)));
            lput((g >> 16) % 5 == 0 ? "0" : "0.16");
            lput("1");
            lput("1");
            lput(std::to_string(kReportItem + int((g >> 20) % kItems)));
            lput("0");
            const bool ieps = (g >> 28) % 10 == 0;
            lput(ieps ? "0.08" : "0");
            lput(ieps && (g >> 32) % 2 == 0 ? "1" : "0");
            lput("PIEZA");
            lput("0");
            lput(std::to_string(1000 + g % 5000));
            lput("50192100");
            lput("H87");
        }
        // The total the issue keeps with the document, from the same lines.
        std::vector<revenue::documents::LineInput> amounts;
        for (const Row& l : out.lines)
            amounts.push_back({qv::Currency::fromText(QString::fromStdString(l[8])),
                               qv::Currency::fromText(QString::fromStdString(l[10])),
                               qv::Currency::fromText(QString::fromStdString(l[11])),
                               qv::Currency::fromText(QString::fromStdString(l[16])), l[17] == "1"});
        d[std::size_t(totalColumn)] =
            revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Issued, amounts,
                                                 {qv::Currency::fromInt(discount), short(retban), short(factreten)})
                .toFixed(4)
                .toStdString();
        // And its receivables total, as the triggers keep it.
        d[std::size_t(receivableColumn)] =
            revenue::documents::ComputeDocument(amounts, revenue::documents::TaxOptions::ForReceivables(
                                                             qv::Currency::fromInt(discount), retban == 1,
                                                             factreten == 1))
                .total.toFixed(4)
                .toStdString();

        // Its copies in the edge units: the same series, folio, date and
        // lines in a unit of their own, not of movement 151, with a fiscal
        // folio of their own.
        out.edgeHeaders.clear();
        out.edgeLines.clear();
        for (int k = 0; k < int(std::size(kEdgeUnits)); ++k) {
            if (!edgeCopy(i, kEdgeUnits[k].documents, k))
                continue;
            const std::string unit = std::to_string(kEdgeUnits[k].unit);
            Row copy = d;
            copy[1] = unit;
            copy[8] = "UNIDAD SUR";
            copy[kFacMov151] = "0";
            copy[kFacMov151 + 1] = "0";
            if (stamped)
                copy[22][0] = copy[22][0] == char('A' + k) ? char('D' + k) : char('A' + k);
            out.edgeHeaders.push_back(std::move(copy));
            for (const Row& l : out.lines) {
                out.edgeLines.push_back(l);
                out.edgeLines.back()[1] = unit;
            }
        }
    }

    Documents(int total, int clients) : total_(total), clients_(clients), days_(Days())
    {
        // The first document of the last year (its day the first on or after 1 January).
        const qint64 before = FirstDay().daysTo(QDate(kLastYear, 1, 1));
        lastYear_ = int((before * total + days_ - 1) / days_);
    }

private:
    // Whether document i has a copy in the edge unit of `count` documents
    // (the k-th of them): `count` of the last year's documents, spread
    // evenly over it (each unit from a place of its own).
    bool edgeCopy(int i, int count, int k) const
    {
        const int year = total_ - lastYear_;
        if (i < lastYear_ || count > year)
            return false;
        const qint64 j = (qint64(i - lastYear_) + qint64(k) * 7919) % year;
        return j == 0 || (j * count) / year != ((j - 1) * count) / year;
    }

    int total_;
    int clients_;
    int days_;
    int lastYear_ = 0;
};

QString ColumnList(const char* const* columns, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromLatin1(columns[i]);
    return out.join(QStringLiteral(", "));
}

// The columns of a table as the catalog defines them.
QStringList CatalogColumns(const QString& table)
{
    QStringList out;
    if (const qv::db::Table* t = qv::db::Catalog::Builtin().table(table))
        for (const qv::db::Column& c : t->columns)
            out << c.name;
    return out;
}

// Copies of a demo draft of series FC (00009001 unless told): one statement
// per table, the numbers made by the engine (a series of n). numberExpr and
// dateExpr are written in terms of the series' column "n"; vatExpr, when
// given, is the lines' VAT-complement amount (impnvoivatmp).
QStringList DraftCopies(const QString& seriesFrom, const QString& numberExpr, const QString& dateExpr,
                        const char* source = "00009001", const QString& vatExpr = {})
{
    QStringList out;
    for (const QString& table : {QStringLiteral("ZEP.FACTTMP"), QStringLiteral("ZEP.FACTTMP1")}) {
        const QStringList cols = CatalogColumns(table);
        QStringList select;
        for (const QString& c : cols) {
            if (c.compare(QLatin1String("numfacttmp"), Qt::CaseInsensitive) == 0)
                select << numberExpr;
            else if (c.compare(QLatin1String("fecfacttmp"), Qt::CaseInsensitive) == 0)
                select << dateExpr;
            else if (c.compare(QLatin1String("consecfactmp"), Qt::CaseInsensitive) == 0)
                select << QStringLiteral("0");
            else if (!vatExpr.isEmpty() && c.compare(QLatin1String("impnvoivatmp"), Qt::CaseInsensitive) == 0)
                select << vatExpr;
            else
                select << QStringLiteral("D.") + c;
        }
        out << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 D, %4 WHERE D.emfctmp = 1 AND D.scfctmp = 1 "
                              "AND D.alfctmp = 0 AND D.numsertmp = 'FC' AND D.numfacttmp = '%5'")
                   .arg(table, cols.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), seriesFrom,
                        QLatin1String(source));
    }
    return out;
}

// The VAT-complement amount of the drafts' lines (DraftCopies' vatExpr): the
// lines of every tenth draft of the first half of `drafts` have one (the VAT
// charge notes list them), the others the demo draft's.
QString DraftVat(int drafts)
{
    return QStringLiteral("(CASE WHEN S.n % 10 = 1 AND S.n < %1 THEN 16 ELSE D.impnvoivatmp END)").arg(drafts / 2);
}

// The commercial system's invoices under collection control: `count` copies
// of branch 1, unit 1, warehouse 1 (series K, folios from 100001 on) spread
// over the documents' four years, none collected, every twentieth with its
// review date ten days after the invoice. One statement; dayExpr gives the
// date a number of days after the first day, written in terms of the
// series' column "n".
QString CommercialCopies(const QString& seriesFrom, int count, const std::function<QString(const QString&)>& dayExpr)
{
    const QString day = QStringLiteral("(S.n * %1 / %2)").arg(Days()).arg(count);
    return QStringLiteral("INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, "
                          "canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, "
                          "formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, "
                          "fecrevisionsc) SELECT 1, 1, 1, %1 + S.n, 'K', %2, 12, 401, 160, 1160, 'KEL010101AA1', 1, "
                          "'KELD', 'CLIENTE KELD', 0, NULL, 0, ' ', 0, 0, ' ', 0, "
                          "CASE WHEN S.n % 20 = 5 THEN %3 ELSE NULL END FROM %4")
        .arg(kFirstCopyFolio)
        .arg(dayExpr(day), dayExpr(QStringLiteral("(%1 + 10)").arg(day)), seriesFrom);
}

// The income vouchers of half the receipts paid into the bank (folios 1, 5,
// 9, ... of series RC), made the day of their receipt, as the
// payment-receipts panel makes them: the others stay in that panel until
// theirs is made. The panel finds a receipt's voucher by the receipt the
// voucher keeps; the vouchers are numbered after the highest folio already
// there, so that they never meet a voucher the database holds before the
// load (the demo's, whatever they are).
QString IncomeVouchers()
{
    return QStringLiteral(
        "INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGFCHELAB, CGCONCEPTO, CgRecSerie, "
        "CgRecNumero) SELECT emfc, scfc, factayo, (SELECT COALESCE(MAX(CGFOLIO), 0) FROM ZOZIDIZER3.ZAVOD) "
        "+ CAST(numfact AS INTEGER), 12, fecfact, 'PAGO DE FACTURAS-- Recibo de Ingreso --' "
        "|| RTRIM(numser) || '/' || RTRIM(numfact) || '-- CFDI --' || RTRIM(FolioFiscal), numser, numfact FROM ZEP.FACT "
        "WHERE emfc = 1 AND scfc = 1 AND tipdoc = 2 AND numser = 'RC' AND numerbcopgo <> 0 "
        "AND CAST(numfact AS INTEGER) % 4 = 1");
}

// The commercial system's own invoices (what its collections connection
// lists): `count` of branch 1, units 1 to 10, warehouses 1 to 3 (120,000),
// over the documents' four years, series K, folios from 1 in each warehouse.
QString CommercialInvoices(const QString& seriesFrom, int count, const std::function<QString(const QString&)>& dayExpr)
{
    return QStringLiteral("INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, "
                          "fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura) "
                          "SELECT 1, 1 + S.n % 10, 1 + (S.n / 10) % 3, 1, 'K', 1 + S.n / 30, %1, 'KEL010101AA1', "
                          "'CLIENTE KELD', 12, 401, 160, 1160 FROM %2")
        .arg(dayExpr(QStringLiteral("(S.n * %1 / %2)").arg(Days()).arg(count)), seriesFrom);
}

// Remissions of the commercial system (movements 150, 151 and 152) of
// branch 1, units 1 to 10, over the documents' four years: `count` (120,000:
// 12,000 a unit), one in ten still open (about 400 of movement 151 in each unit).
QString Remissions(const QString& seriesFrom, int count, const std::function<QString(const QString&)>& dayExpr)
{
    return QStringLiteral("INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, MovCve, "
                          "DocFec, DocNumDoc, DocAsignado, DocFacturado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) "
                          "SELECT 1, 1 + S.n % 10, 400, 1 + S.n / 10, 10 + (S.n % 3) * 10, 150 + (S.n / 10) % 3, %1, "
                          "S.n, CASE WHEN (S.n / 30) % 10 = 0 THEN 0 ELSE 1 END, ' ', 100, 16, 0, 116 FROM %2")
        .arg(dayExpr(QStringLiteral("(S.n * %1 / %2)").arg(Days()).arg(count)), seriesFrom);
}

// One receivables movement per issued document and receipt of the scale
// (the statement panels read them by RFC); those the demo has already are
// left as they are. A receipt (stored total zero, no lines) moves the
// amount of a document, like those without a stored total.
QString ReceivablesMovements(bool sqlite)
{
    return QStringLiteral(
        "INSERT %1INTO ZEP.CXCMOV (SucMovCxc, UniMovCxc, TipMovCxc, SerMovCxc, FacMovCxc, CancMovCxc, MetPagoMovCxc, "
        "FecMovCxc, SubTotalMovCxc, IvaMovCxc, IepsMovCxc, DesctoMovCxc, RetenMovCxc, FecCanMovCxc, RfcMovCxc, "
        "SerieOriCxc, FolioFiscalCxc) SELECT F.emfc, F.scfc, F.tipdoc, F.numser, F.numfact, ' ', F.f_CveMetodoPago, "
        "F.fecfact, ROUND(COALESCE(NULLIF(F.TotalDocto, 0), 1160) / 1.16, 2), "
        "COALESCE(NULLIF(F.TotalDocto, 0), 1160) - ROUND(COALESCE(NULLIF(F.TotalDocto, 0), 1160) / 1.16, 2), 0, 0, "
        "F.retban, NULL, F.rfcfact, F.numser, F.FolioFiscal "
        "FROM ZEP.FACT F WHERE F.rfcfact LIKE 'CLI%'%2")
        .arg(sqlite ? QStringLiteral("OR IGNORE ") : QString(),
             sqlite ? QString() : QStringLiteral(" ON CONFLICT DO NOTHING"));
}

// The report client in the client catalog (a copy of demo client 1), so that
// the panels that choose a client from it can choose this one.
QString ReportClientRow()
{
    const QStringList cols = CatalogColumns(QStringLiteral("ZEP.CATEMP"));
    QStringList select;
    for (const QString& c : cols) {
        if (c.compare(QLatin1String("nemp"), Qt::CaseInsensitive) == 0)
            select << QString::number(kReportClient);
        else if (c.compare(QLatin1String("rfcempr"), Qt::CaseInsensitive) == 0)
            select << QStringLiteral("'%1'").arg(RfcOfClient(kReportClient));
        else if (c.compare(QLatin1String("descemp"), Qt::CaseInsensitive) == 0)
            select << QStringLiteral("'CLIENTE %1 SA DE CV'").arg(kReportClient);
        else
            select << QStringLiteral("D.") + c;
    }
    return QStringLiteral("INSERT INTO ZEP.CATEMP (%1) SELECT %2 FROM ZEP.CATEMP D WHERE D.nemp = 1")
        .arg(cols.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")));
}

// The edge units in the catalogs of units and warehouses (warehouse 1 each),
// named by their documents ("Unidad Sur 2000", "ALMACEN SUR 2000").
QStringList EdgeUnitRows()
{
    QStringList out;
    for (const EdgeUnit& e : kEdgeUnits)
        out << QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (%1, 'Unidad Sur %2', 1)")
                   .arg(e.unit)
                   .arg(e.documents)
            << QStringLiteral("INSERT INTO ZEP.VW_ALM_VOSK (SucCve, UopCve, AlmCve, AlmDes) VALUES (1, %1, 1, "
                              "'ALMACEN SUR %2')")
                   .arg(e.unit)
                   .arg(e.documents);
    return out;
}

// --- the payables, single-window and treasury rows ------------------------------

// What the two engines write differently in the statements below: the
// series of n (column "n" of S), a day counted from the first day, and a
// number padded with zeros.
struct Dialect {
    bool pg = false;
    QString series(int count) const
    {
        return pg ? QStringLiteral("generate_series(0, %1) AS S(n)").arg(count - 1)
                  : QStringLiteral("(WITH RECURSIVE S(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM S WHERE n + 1 < %1) "
                                   "SELECT n FROM S) S")
                        .arg(count);
    }
    QString day(const QString& days) const
    {
        return pg ? QStringLiteral("(TIMESTAMP '%1' + (%2) * INTERVAL '1 day')").arg(FirstDayText(), days)
                  : QStringLiteral("datetime('%1', '+' || (%2) || ' days')").arg(FirstDayText(), days);
    }
    QString pad(const QString& number, int width) const
    {
        return pg ? QStringLiteral("lpad((%1)::text, %2, '0')").arg(number).arg(width)
                  : QStringLiteral("substr('%1' || (%2), -%3)").arg(QString(width, u'0'), number).arg(width);
    }
};

// Numbers of their own, above what the demo uses: suppliers from 500000
// (RFCs "SCA" and six digits), contra-recibos from 300000, delivery notes
// from 100000, requests from 100000.
constexpr int kFirstSupplier = 500000;
// The head office's own suppliers, within the general statement's numbers
// (1 to 150) and above the demo's, with their contra-recibos numbered after
// the others'.
constexpr int kClerkSuppliers = 30;
constexpr int kFirstClerkSupplier = 121;
constexpr int kClerkSupplierCr = 12;
constexpr int kFirstClerkCr = 600000;
constexpr int kFirstCr = 300000;
constexpr int kFirstNote = 100000;
constexpr int kFirstRequest = 100000;

// The supplier of the n-th row of a table, of `suppliers`: supplier 0 (the
// large one) has every tenth row, the others share the rest.
QString SupplierOf(const QString& n, int suppliers)
{
    return QStringLiteral("(CASE WHEN %1 % 10 = 0 THEN 0 ELSE 1 + (%1 * 7) % %2 END)").arg(n).arg(suppliers - 1);
}
QString SupplierRfc(const Dialect& d, const QString& supplier)
{
    return QStringLiteral("('SCA' || %1 || 'AB1')").arg(d.pad(supplier, 6));
}

// A copy of one demo row for each n of the series: the columns in `set`
// (lower case) get their expression, every other column the demo row's value.
QString CopyRows(const Dialect& d, const QString& table, const QString& demoRow, int count,
                 const QList<QPair<QString, QString>>& set)
{
    const QStringList cols = CatalogColumns(table);
    QStringList select;
    for (const QString& c : cols) {
        QString value = QStringLiteral("D.") + c;
        for (const auto& [name, expr] : set)
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                value = expr;
        select << value;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 D, %4 WHERE %5")
        .arg(table, cols.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), d.series(count), demoRow);
}

// The rows of the payables, single-window and treasury programs, in the
// order they must be written (catalogs first). Every row follows from its
// number n:
//   suppliers     5,000 in both catalogs (ZEP.PROV, ZEP.CPPROVEEDORES), the
//                 first of them the large supplier with a tenth of each table
//   branches      1 to 59, each with its unit 1 (those the demo lacks)
//   payables      200,000 contra-recibos (ZEP.CORE1 and its weeks in
//                 ZEP.CORE), 50,000 a year from 2023, a third at the head
//                 office; 35 % of 2026 owed ("C"), the rest paid ("P"),
//                 the large supplier's half and half
//   delivery      100,000 notes of ten lines (ZEP.CARGA1, its suppliers' years
//                 in ZEP.CARGA), 25,000 a year; 8 % still without contra-recibo
//   single window 200,000 contra-recibos (ZEP.CONTRAR1) and 500,000 invoices
//                 (ZEP.FFACTURAS1, two or three per contra-recibo), a quarter
//                 of them in branch 1, unit 1; owed as in payables (the large
//                 supplier's half and half in branch 1, unit 1 as elsewhere); the
//                 contra-recibos without ZAVOD discounted with bank 10
//   sent to pay   one movement of each supplier at the head office
//                 (ZEP.PROVTEM), waiting for its payment
//   maize         20,000 documents (ZEP.MAIZ) of five lines (ZEP.MAIZ1) in
//                 contracts of fifty, of the suppliers as above; the last
//                 quarter still captured, not yet selected for payment
//   treasury      10,000 requests (ZEP.DISPERSION) of five lines
//                 (ZEP.DISPERSION1) over the 59 branches; the lines of the
//                 last 20 requests (100 lines, branches 10 to 29) not yet
//                 sent; every fifth line asked by area 500
// (the counts at the organisation's scale: `z` gives them).
QList<QStringList> NewerProgramsRows(const Dialect& d, const Sizes& z)
{
    QStringList out, notes, window;
    const QString n = QStringLiteral("S.n");
    const auto supplier = [&](const QString& row) { return SupplierOf(row, z.suppliers); };
    const auto name = [&](const QString& s) { return QStringLiteral("('PROVEEDOR ESCALA ' || %1)").arg(s); };
    // Catalogs.
    out << CopyRows(d, QStringLiteral("ZEP.PROV"), QStringLiteral("D.provcls = 1 AND D.provnum = 760"), z.suppliers,
                    {{QStringLiteral("provnum"), QStringLiteral("%1 + S.n").arg(kFirstSupplier)},
                     {QStringLiteral("provnom"), name(n)},
                     {QStringLiteral("provrfc"), SupplierRfc(d, n)},
                     {QStringLiteral("provminsa"), QStringLiteral("0")}});
    out << CopyRows(d, QStringLiteral("ZEP.CPPROVEEDORES"), QStringLiteral("D.CPprovrfc = 'PAP900101AB1'"), z.suppliers,
                    {{QStringLiteral("cpprovrfc"), SupplierRfc(d, n)},
                     {QStringLiteral("cpprovnum"), QStringLiteral("%1 + S.n").arg(kFirstSupplier)},
                     {QStringLiteral("cpprovrazonsocial"), name(n)},
                     {QStringLiteral("cpestatus"), QStringLiteral("0")}});
    out << CopyRows(d, QStringLiteral("ZEP.BCSUCURSALES"), QStringLiteral("D.SucCve = 5 AND NOT EXISTS (SELECT 1 FROM "
                                                                          "ZEP.BCSUCURSALES B WHERE B.SucCve = 1 + S.n)"),
                    kBranches,
                    {{QStringLiteral("succve"), QStringLiteral("1 + S.n")},
                     {QStringLiteral("sucdesc"), QStringLiteral("('SUCURSAL ' || (1 + S.n))")}});
    out << CopyRows(d, QStringLiteral("ZEP.BCUOPERATIVAS"),
                    QStringLiteral("D.SucCve = 1 AND D.UopCve = 1 AND NOT EXISTS (SELECT 1 FROM ZEP.BCUOPERATIVAS B "
                                   "WHERE B.SucCve = 1 + S.n AND B.UopCve = 1)"),
                    kBranches,
                    {{QStringLiteral("succve"), QStringLiteral("1 + S.n")},
                     {QStringLiteral("uoprazon"), QStringLiteral("('UNIDAD 1 DE ' || (1 + S.n))")}});

    // Payables: the movements sent to payment and not yet paid, one for each
    // supplier at the head office (a copy of the demo's of supplier 100).
    out << CopyRows(d, QStringLiteral("ZEP.PROVTEM"),
                    QStringLiteral("D.SucCve = 1 AND D.UopCve = 1 AND D.tprovcls = 1 AND D.tprovnum = 100"),
                    z.suppliers,
                    {{QStringLiteral("tprovnum"), QStringLiteral("%1 + S.n").arg(kFirstSupplier)},
                     {QStringLiteral("tprovnom"), name(n)},
                     {QStringLiteral("timporcr"), QStringLiteral("(1000 + S.n % 9000)")}});
    // Payables: contra-recibos, a third at the head office; the year's day d.
    {
        const int perYear = z.payablesPerYear;
        const QString year = QStringLiteral("(%1 + S.n / %2)").arg(kFirstYear).arg(perYear);
        const QString dayOfYear = QStringLiteral("((S.n % %1) * 364 / %1)").arg(perYear);
        const QString days = QStringLiteral("((S.n / %1) * 365 + %2)").arg(perYear).arg(dayOfYear);
        // The large supplier (every tenth row) has half of its last year's rows paid.
        const QString owed =
            QStringLiteral("(S.n / %1 = %2 AND S.n % 5 < 2 AND S.n % 20 <> 10)").arg(perYear).arg(kYears - 1);
        out << CopyRows(
            d, QStringLiteral("ZEP.CORE1"),
            QStringLiteral("D.anio = 2026 AND D.emprempr = 1 AND D.emprsuc = 1 AND D.provcls = 1 AND D.provnum = 760 "
                           "AND D.periodo = 50 AND D.corenume = 7601"),
            perYear * kYears,
            {{QStringLiteral("anio"), year},
             {QStringLiteral("emprempr"), QStringLiteral("(CASE WHEN S.n % 3 = 0 THEN 1 ELSE 2 + S.n % 58 END)")},
             {QStringLiteral("provnum"), QStringLiteral("(%1 + %2)").arg(kFirstSupplier).arg(supplier(n))},
             {QStringLiteral("periodo"), QStringLiteral("(1 + %1 / 7)").arg(dayOfYear)},
             {QStringLiteral("corenume"), QStringLiteral("(%1 + S.n)").arg(kFirstCr)},
             {QStringLiteral("corestat"), QStringLiteral("(CASE WHEN %1 THEN 'C' ELSE 'P' END)").arg(owed)},
             {QStringLiteral("corepaga"), QStringLiteral("(CASE WHEN %1 THEN ' ' ELSE 'P' END)").arg(owed)},
             {QStringLiteral("coreselec"), QStringLiteral("(S.n % 2)")},
             {QStringLiteral("corefrxs"), d.day(days)},
             {QStringLiteral("corefeve"), d.day(days + QStringLiteral(" + 28"))},
             {QStringLiteral("coreimpc"), QStringLiteral("(100 + S.n % 9000)")},
             {QStringLiteral("coreimtot"), QStringLiteral("(100 + S.n % 9000)")}});
        out << QStringLiteral("INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) "
                              "SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, MAX(corefrxs) FROM ZEP.CORE1 "
                              "WHERE provnum >= %1 GROUP BY anio, emprempr, emprsuc, provcls, provnum, periodo")
                   .arg(kFirstSupplier);
    }
    // Payables: the head office's own suppliers, numbered where the general
    // statement lists them (1 to 150) but above every number the demo gives
    // (a number the demo holds after all is skipped), each with twelve
    // contra-recibos of the last two years, two in three of them still owed.
    {
        const QString number = QStringLiteral("(%1 + S.n)").arg(kFirstClerkSupplier);
        out << CopyRows(d, QStringLiteral("ZEP.PROV"),
                        QStringLiteral("D.provcls = 1 AND D.provnum = 760 AND NOT EXISTS (SELECT 1 FROM ZEP.PROV P "
                                       "WHERE P.provcls = 1 AND P.provnum = %1)")
                            .arg(number),
                        kClerkSuppliers,
                        {{QStringLiteral("provnum"), number},
                         {QStringLiteral("provnom"), QStringLiteral("('PROVEEDOR OFICINAS ' || %1)").arg(number)},
                         {QStringLiteral("provrfc"), QStringLiteral("('SCB' || %1 || 'AB1')").arg(d.pad(number, 6))},
                         {QStringLiteral("provminsa"), QStringLiteral("0")}});
        const QString supplier = QStringLiteral("(%1 + S.n % %2)").arg(kFirstClerkSupplier).arg(kClerkSuppliers);
        const QString days = QStringLiteral("(730 + (S.n * 53) % 720)");
        const QString owed = QStringLiteral("((S.n / %1) % 3 <> 2)").arg(kClerkSuppliers);
        out << CopyRows(
            d, QStringLiteral("ZEP.CORE1"),
            QStringLiteral("D.anio = 2026 AND D.emprempr = 1 AND D.emprsuc = 1 AND D.provcls = 1 AND D.provnum = 760 "
                           "AND D.periodo = 50 AND D.corenume = 7601 AND EXISTS (SELECT 1 FROM ZEP.PROV P WHERE "
                           "P.provcls = 1 AND P.provnum = %1 AND P.provnom LIKE 'PROVEEDOR OFICINAS %')")
                .arg(supplier),
            kClerkSuppliers * kClerkSupplierCr,
            {{QStringLiteral("anio"), QStringLiteral("(%1 + %2 / 365)").arg(kFirstYear).arg(days)},
             {QStringLiteral("emprsuc"), QStringLiteral("(1 + S.n % 2)")},
             {QStringLiteral("provnum"), supplier},
             {QStringLiteral("periodo"), QStringLiteral("(1 + (%1 % 365) / 7)").arg(days)},
             {QStringLiteral("corenume"), QStringLiteral("(%1 + S.n)").arg(kFirstClerkCr)},
             {QStringLiteral("corestat"), QStringLiteral("(CASE WHEN %1 THEN 'C' ELSE 'P' END)").arg(owed)},
             {QStringLiteral("corepaga"), QStringLiteral("(CASE WHEN %1 THEN ' ' ELSE 'P' END)").arg(owed)},
             {QStringLiteral("corefpago"),
              QStringLiteral("(CASE WHEN %1 THEN D.corefpago ELSE %2 END)").arg(owed, d.day(days + QStringLiteral(" + 30")))},
             {QStringLiteral("corefrxs"), d.day(days)},
             {QStringLiteral("corefeve"), d.day(days + QStringLiteral(" + 28"))},
             {QStringLiteral("coreimpc"), QStringLiteral("(500 + S.n % 7000)")},
             {QStringLiteral("coreimtot"), QStringLiteral("(500 + S.n % 7000)")}});
        out << QStringLiteral("INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) "
                              "SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, MAX(corefrxs) FROM ZEP.CORE1 "
                              "WHERE corenume >= %1 AND provnum >= %2 AND provnum < %3 "
                              "GROUP BY anio, emprempr, emprsuc, provcls, provnum, periodo")
                   .arg(kFirstClerkCr)
                   .arg(kFirstClerkSupplier)
                   .arg(kFirstClerkSupplier + kClerkSuppliers);
    }
    // Delivery notes: line n of note n / 10.
    {
        const QString note = QStringLiteral("(S.n / %1)").arg(kNoteLines);
        const QString perYear = QString::number(z.notesPerYear);
        const QString dayOfYear = QStringLiteral("((%1 % %2) * 364 / %2)").arg(note, perYear);
        const QString days = QStringLiteral("((%1 / %2) * 365 + %3)").arg(note, perYear, dayOfYear);
        const QString pending = QStringLiteral("(%1 % 25 < 2)").arg(note);
        notes << CopyRows(
            d, QStringLiteral("ZEP.CARGA1"),
            QStringLiteral("D.aniio = 2025 AND D.emprempr = 1 AND D.emprsuc = 1 AND D.provcls = 1 AND D.provnum = 810 "
                           "AND D.empralma = 'A01' AND D.tiporne = 1 AND D.notent = 8001 AND D.linea = 1"),
            z.notesPerYear * kYears * kNoteLines,
            {{QStringLiteral("aniio"),
              QStringLiteral("(%1 + %2 / %3)").arg(QString::number(kFirstYear), note, perYear)},
             {QStringLiteral("emprempr"), QStringLiteral("(CASE WHEN %1 % 3 = 0 THEN 1 ELSE 2 + %1 % 58 END)").arg(note)},
             {QStringLiteral("provnum"), QStringLiteral("(%1 + %2)").arg(kFirstSupplier).arg(supplier(note))},
             {QStringLiteral("notent"), QStringLiteral("(%1 + %2 % %3)").arg(kFirstNote).arg(note, perYear)},
             {QStringLiteral("linea"), QStringLiteral("(1 + S.n % %1)").arg(kNoteLines)},
             {QStringLiteral("fchrne"), d.day(days)},
             {QStringLiteral("facfec"), d.day(days)},
             {QStringLiteral("factur"), QStringLiteral("('SF-' || %1)").arg(note)},
             {QStringLiteral("imprne"), QStringLiteral("(10 + S.n % 990)")},
             {QStringLiteral("impfac"), QStringLiteral("(10 + S.n % 990)")},
             {QStringLiteral("cpimprneorig"), QStringLiteral("(10 + S.n % 990)")},
             {QStringLiteral("ivarne"), QStringLiteral("0")},
             {QStringLiteral("ivafac"), QStringLiteral("0")},
             {QStringLiteral("crecib"), QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2 + %3 % %4 END)")
                                            .arg(pending)
                                            .arg(kFirstCr)
                                            .arg(note)
                                            .arg(z.payablesPerYear * kYears)},
             // pending contra-recibo, pending payment (40 % of the last year), paid
             {QStringLiteral("status1"), QStringLiteral("(CASE WHEN %1 THEN 'C' WHEN %2 / %3 = %4 AND %2 % 5 < 2 "
                                                        "THEN 'I' ELSE 'P' END)")
                                             .arg(pending, note, perYear, QString::number(kYears - 1))},
             {QStringLiteral("fechcr"), QStringLiteral("(CASE WHEN %1 THEN D.fechcr ELSE %2 END)")
                                            .arg(pending, d.day(days + QStringLiteral(" + 7")))},
             {QStringLiteral("facturuuid"), QStringLiteral("('5CA1E000-0000-4000-8000-' || %1)").arg(d.pad(note, 12))}});
        notes << QStringLiteral("INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) SELECT DISTINCT aniio, "
                              "emprempr, emprsuc, provcls, provnum FROM ZEP.CARGA1 WHERE provnum >= %1")
                   .arg(kFirstSupplier);
    }
    // Single window: contra-recibo m in the unit and of the supplier its
    // number gives; invoice n of contra-recibo n % 200,000.
    {
        const auto branch = [](const QString& m) {
            return QStringLiteral("(CASE WHEN %1 % 4 = 0 THEN 1 ELSE 2 + %1 % 58 END)").arg(m);
        };
        const auto days = [&](const QString& m) {
            return QStringLiteral("(%1 * %2 / %3)").arg(m).arg(Days()).arg(z.windowCr);
        };
        // The large supplier (every tenth) has half of its last year's paid,
        // in branch 1, unit 1 (every fourth) as in the other branches: every
        // other pair of its tens.
        const auto owed = [&](const QString& m) {
            return QStringLiteral("(%1 >= %2 AND %1 % 5 < 2 AND NOT (%1 % 10 = 0 AND %1 % 40 >= 20))")
                .arg(m)
                .arg(z.windowCr / kYears * (kYears - 1));
        };
        window << CopyRows(
            d, QStringLiteral("ZEP.CONTRAR1"),
            QStringLiteral("D.SucCve = 1 AND D.UopCve = 1 AND D.Crprovrfc = 'GOLJ750315QX2' AND D.CrNumCore = 2"),
            z.windowCr,
            {{QStringLiteral("succve"), branch(n)},
             {QStringLiteral("uopcve"), QStringLiteral("1")},
             {QStringLiteral("crprovrfc"), SupplierRfc(d, supplier(n))},
             {QStringLiteral("crnumcore"), QStringLiteral("(%1 + S.n)").arg(kFirstCr)},
             {QStringLiteral("crfecha"), d.day(days(n))},
             {QStringLiteral("crvencimiento"), d.day(days(n) + QStringLiteral(" + 15"))},
             {QStringLiteral("crstatus"), QStringLiteral("(CASE WHEN %1 THEN 'C' ELSE 'P' END)").arg(owed(n))},
             {QStringLiteral("crnozavod"), QStringLiteral("(CASE WHEN S.n % 2 = 0 THEN 1 + S.n % 99999 ELSE 0 END)")},
             // the others discounted with the first bank of the factoring list,
             // factored five days after their date, a hundred to a folio
             {QStringLiteral("crbanco"), QStringLiteral("(CASE WHEN S.n % 2 = 1 THEN 10 ELSE 0 END)")},
             {QStringLiteral("crfactoraje"),
              QStringLiteral("(CASE WHEN S.n % 2 = 1 THEN %1 ELSE D.CrFactoraje END)").arg(d.day(days(n) + QStringLiteral(" + 5")))},
             {QStringLiteral("crdescontado"),
              QStringLiteral("(CASE WHEN S.n % 2 = 1 THEN %1 ELSE D.Crdescontado END)").arg(d.day(days(n) + QStringLiteral(" + 5")))},
             {QStringLiteral("crfolio"), QStringLiteral("(CASE WHEN S.n % 2 = 1 THEN 1 + (S.n / 100) % 9000 ELSE D.CrFolio END)")},
             // the kind the clerks list (0); a quarter of kind 3
             {QStringLiteral("crtipocr"), QStringLiteral("(CASE WHEN (S.n / 2) % 4 = 3 THEN 3 ELSE 0 END)")},
             {QStringLiteral("crpublicas"), QStringLiteral("(S.n % 3)")},
             {QStringLiteral("crimpfactb"), QStringLiteral("(100 + S.n % 9000)")},
             {QStringLiteral("crimpnetofact"), QStringLiteral("(116 + S.n % 9000)")}});
        const QString m = QStringLiteral("(S.n % %1)").arg(z.windowCr);
        window << CopyRows(
            d, QStringLiteral("ZEP.FFACTURAS1"),
            QStringLiteral("D.SucCve = 1 AND D.UopCve = 1 AND D.FProvrfc = 'PAP900101AB1' AND D.FactNumero = 'CRA-1001' "
                           "AND D.Fatipodoc = 1"),
            z.windowInvoices,
            {{QStringLiteral("succve"), branch(m)},
             {QStringLiteral("uopcve"), QStringLiteral("1")},
             {QStringLiteral("fprovrfc"), SupplierRfc(d, supplier(m))},
             {QStringLiteral("factnumero"), QStringLiteral("('SC' || %1)").arg(d.pad(n, 7))},
             {QStringLiteral("factcr"), QStringLiteral("(%1 + %2)").arg(kFirstCr).arg(m)},
             {QStringLiteral("fstatus"), QStringLiteral("(CASE WHEN %1 THEN 'C' ELSE 'P' END)").arg(owed(m))},
             {QStringLiteral("fechafact"), d.day(days(m))},
             {QStringLiteral("fvencimiento"), d.day(days(m) + QStringLiteral(" + 15"))},
             {QStringLiteral("fimportebru"), QStringLiteral("(100 + S.n % 9000)")},
             {QStringLiteral("fimpotot"), QStringLiteral("(116 + S.n % 9000)")},
             // a fiscal folio of its own (the folios are unique)
             {QStringLiteral("ffoliofiscal"), QStringLiteral("('5CA1E001-0000-4000-8000-' || %1)").arg(d.pad(n, 12))}});
    }
    // Single window, maize: document m of the suppliers (a contract of fifty
    // documents each), dated over the four years in the unit's warehouse 3;
    // line n of document n / 5; the documents of the last quarter still
    // captured ("C"), the rest paid ("P").
    {
        const QString m = QStringLiteral("(S.n / %1)").arg(kMaizeLines);
        const auto contract = [&](const QString& doc) {
            return QStringLiteral("('CE-' || %1)").arg(d.pad(QStringLiteral("(%1 / 50)").arg(doc), 6));
        };
        const auto document = [&](const QString& doc) { return QStringLiteral("('FE-' || %1)").arg(d.pad(doc, 8)); };
        const auto provider = [&](const QString& doc) {
            return QStringLiteral("(%1 + %2)").arg(kFirstSupplier).arg(supplier(doc));
        };
        const auto days = [&](const QString& doc) {
            return QStringLiteral("(%1 * %2 / %3)").arg(doc).arg(Days()).arg(z.maizeDocuments);
        };
        window << CopyRows(d, QStringLiteral("ZEP.MAIZ"), QStringLiteral("D.maidcontrato = 'CM-2026-002' AND D.madocumento = 'A-1001'"),
                           z.maizeDocuments,
                           {{QStringLiteral("maidcontrato"), contract(n)},
                            {QStringLiteral("maprovnum"), provider(n)},
                            {QStringLiteral("madocumento"), document(n)},
                            {QStringLiteral("maizprovrfc"), SupplierRfc(d, supplier(n))}});
        window << CopyRows(
            d, QStringLiteral("ZEP.MAIZ1"),
            QStringLiteral("D.maidcontrato = 'CM-2026-002' AND D.madocumento = 'A-1001' AND D.maconsecutivo = 1"),
            z.maizeDocuments * kMaizeLines,
            {{QStringLiteral("maidcontrato"), contract(m)},
             {QStringLiteral("maprovnum"), provider(m)},
             {QStringLiteral("madocumento"), document(m)},
             {QStringLiteral("maconsecutivo"), QStringLiteral("(1 + S.n % %1)").arg(kMaizeLines)},
             {QStringLiteral("matidocumento"), QStringLiteral("1")},
             {QStringLiteral("maestatu"),
              QStringLiteral("(CASE WHEN %1 >= %2 THEN 'C' ELSE 'P' END)").arg(m).arg(z.maizeDocuments / 4 * 3)},
             {QStringLiteral("maseleccion"), QStringLiteral("0")},
             {QStringLiteral("mamovto"), QStringLiteral("' '")},
             {QStringLiteral("matipopago"), QStringLiteral("(S.n % 4)")},
             {QStringLiteral("mafedocumento"), d.day(days(m))},
             {QStringLiteral("maferecepcion"), d.day(days(m))},
             {QStringLiteral("mafevencimiento"), d.day(days(m) + QStringLiteral(" + 30"))},
             {QStringLiteral("mavolumen"), QStringLiteral("(10 + S.n % 90)")},
             {QStringLiteral("mactounitario"), QStringLiteral("(4000 + S.n % 500)")}});
    }
    // Treasury: request r over the branches; line n of request n / 5.
    {
        const auto days = [&](const QString& r) {
            return QStringLiteral("(%1 * %2 / %3)").arg(r).arg(Days()).arg(z.requests);
        };
        const auto year = [&](const QString& r) {
            return QStringLiteral("(%1 + %2 * %3 / %4)").arg(kFirstYear).arg(r).arg(kYears).arg(z.requests);
        };
        out << CopyRows(d, QStringLiteral("ZEP.DISPERSION"),
                        QStringLiteral("D.SucCve = 7 AND D.UopCve = 3 AND D.foldis = 1 AND D.ayodis = 2026 "
                                       "AND D.fecha_solpago = %1")
                            .arg(d.pg ? QStringLiteral("TIMESTAMP '2026-12-14 00:00:00'")
                                      : QStringLiteral("'2026-12-14 00:00:00'")),
                        z.requests,
                        {{QStringLiteral("succve"), QStringLiteral("(1 + S.n % %1)").arg(kBranches)},
                         {QStringLiteral("uopcve"), QStringLiteral("1")},
                         {QStringLiteral("foldis"), QStringLiteral("(%1 + S.n)").arg(kFirstRequest)},
                         {QStringLiteral("foldis2"), QStringLiteral("(%1 + S.n)").arg(kFirstRequest)},
                         {QStringLiteral("ayodis"), year(n)},
                         {QStringLiteral("anio"), year(n)},
                         {QStringLiteral("fecha_solpago"), d.day(days(n))},
                         {QStringLiteral("fecdis"), d.day(days(n) + QStringLiteral(" - 4"))}});
        const QString r = QStringLiteral("(S.n / %1)").arg(kRequestLines);
        const int lines = z.requests * kRequestLines;
        out << CopyRows(d, QStringLiteral("ZEP.DISPERSION1"),
                        QStringLiteral("D.SucCve = 7 AND D.UopCve = 3 AND D.foldis = 1 AND D.ayodis = 2026 "
                                       "AND D.ppartida = 21010001 AND D.area_registro = 100"),
                        lines,
                        {{QStringLiteral("succve"), QStringLiteral("(1 + %1 % %2)").arg(r).arg(kBranches)},
                         {QStringLiteral("uopcve"), QStringLiteral("1")},
                         {QStringLiteral("foldis"), QStringLiteral("(%1 + %2)").arg(kFirstRequest).arg(r)},
                         {QStringLiteral("foldis3"), QStringLiteral("(%1 + %2)").arg(kFirstRequest).arg(r)},
                         {QStringLiteral("ayodis"), year(r)},
                         {QStringLiteral("fecha_solpago"), d.day(days(r))},
                         {QStringLiteral("ppartida"), QStringLiteral("(21010001 + S.n % %1)").arg(kRequestLines)},
                         // every fifth line asked by area 500 (it authorises them)
                         {QStringLiteral("area_solicitante"), QStringLiteral("(CASE WHEN S.n % 5 = 1 THEN 500 ELSE 0 END)")},
                         {QStringLiteral("registroenviado"),
                          QStringLiteral("(CASE WHEN S.n >= %1 THEN 0 ELSE 1 END)")
                              .arg(lines - z.unsentRequests * kRequestLines)}});
    }
    return {out, notes, window};
}

struct Progress {
    QElapsedTimer t;
    Progress() { t.start(); }
    void say(const char* engine, const char* what)
    {
        std::printf("  %-10s %-40s %6.1f s\n", engine, what, t.nsecsElapsed() / 1e9);
        std::fflush(stdout);
    }
};

// Secondary indexes of FACT, FACT1, CXCMOV and of the newer programs' large
// tables (CORE1, CARGA1, CONTRAR1, FFACTURAS1): dropped for the load, made
// again after (PostgreSQL: the primary keys of FACT and FACT1 too).
QList<QPair<QString, qv::db::Index>> LoadIndexes()
{
    QList<QPair<QString, qv::db::Index>> out;
    for (const QString& t : {QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.CXCMOV"),
                             QStringLiteral("ZEP.CORE1"), QStringLiteral("ZEP.CARGA1"), QStringLiteral("ZEP.CONTRAR1"),
                             QStringLiteral("ZEP.FFACTURAS1")})
        if (const qv::db::Table* table = qv::db::Catalog::Builtin().table(t))
            for (const qv::db::Index& ix : table->indexes)
                out << qMakePair(table->name, ix);
    return out;
}

} // namespace

ScaleOptions ScaleOptions::Divided(int divisor)
{
    ScaleOptions o;
    o.divisor = std::max(1, divisor);
    o.documents = std::max(1, o.documents / o.divisor);
    o.drafts = std::max(1, o.drafts / o.divisor);
    return o;
}

QDate LastDay() { return QDate(kLastYear, 12, 31); }

int UnsentBranch(const ScaleOptions& options)
{
    const Sizes z(options);
    return 1 + (z.requests - z.unsentRequests) % kBranches;
}

// The client of the last stamped document that is not the report client's
// (its documents lie over the four years, one of them in the last month).
int SampleClient(const ScaleOptions& options)
{
    const int stamped = options.documents - options.documents / 100;
    int i = std::max(0, stamped - 1);
    while (i > 0 && ClientOfDocument(i, Sizes(options).clients) == kReportClient)
        --i;
    return ClientOfDocument(i, Sizes(options).clients);
}

QString RfcOfClient(int client)
{
    return QStringLiteral("CLI%1X%2").arg(client, 6, 10, QLatin1Char('0')).arg(client % 97, 3, 10, QLatin1Char('0'));
}

QString SampleDate() { return QStringLiteral("2025-06-16"); }

bool MakePostgresDatabase(const QString& server, const QString& name, const QString& owner, bool reuse,
                          QString* conninfo, QString* error, bool* reused)
{
    *conninfo = server + QStringLiteral(" dbname=") + name;
    if (reused)
        *reused = false;
    PGconn* c = PQconnectdb(server.toUtf8().constData());
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        PQfinish(c);
        return false;
    };
    if (PQstatus(c) != CONNECTION_OK)
        return fail(QString::fromUtf8(PQerrorMessage(c)).trimmed());
    const QString mark = QStringLiteral("made by %1").arg(owner);
    const QByteArray n = name.toUtf8();
    const char* values[1] = {n.constData()};
    PGresult* r = PQexecParams(c, "SELECT COALESCE(shobj_description(oid, 'pg_database'), '') FROM pg_database "
                                  "WHERE datname = $1",
                               1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const QString why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return fail(why);
    }
    const bool exists = PQntuples(r) == 1;
    const bool ours = exists && QString::fromUtf8(PQgetvalue(r, 0, 0)) == mark;
    PQclear(r);
    if (exists && !ours)
        return fail(QStringLiteral("the database %1 exists and was not made by %2: left as it is").arg(name, owner));
    if (reuse && exists) {
        if (reused)
            *reused = true;
        PQfinish(c);
        return true;
    }
    const auto run = [&](const QString& sql) {
        PGresult* res = PQexec(c, sql.toUtf8().constData());
        const bool good = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!good && error)
            *error = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        PQclear(res);
        return good;
    };
    const QString quoted = QStringLiteral("\"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\"")));
    const bool ok = (!exists || run(QStringLiteral("DROP DATABASE %1").arg(quoted)))
                    && run(QStringLiteral("CREATE DATABASE %1").arg(quoted))
                    && run(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(quoted, mark));
    PQfinish(c);
    return ok;
}

// --- SQLite --------------------------------------------------------------------------

bool BuildSqliteScale(const QString& folder, const ScaleOptions& options, QString* error)
{
    Progress p;
    const Sizes z(options);
    const auto sqliteSeries = [](int count) { return Dialect{false}.series(count); };
    const auto sqliteDay = [](const QString& days) {
        return QStringLiteral("date('%1', '+' || %2 || ' days') || ' 00:00:00'").arg(FirstDayText(), days);
    };
    if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), folder, true, qv::db::Existing::Replace, error))
        return false;
    p.say("SQLite", "schema and demo rows");
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    qv::data::RegisterSqliteFunctions(db);
    auto exec = [&](const QString& sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            if (error)
                *error = QString::fromUtf8(msg ? msg : "error") + QStringLiteral(" in: ") + sql;
            sqlite3_free(msg);
            return false;
        }
        return true;
    };
    const QString zep = folder + QStringLiteral("/ZEP.db");
    bool ok = exec(QStringLiteral("ATTACH DATABASE '%1' AS ZEP").arg(QString(zep).replace(u'\'', QStringLiteral("''"))))
              && exec(QStringLiteral("PRAGMA ZEP.journal_mode=OFF")) && exec(QStringLiteral("PRAGMA ZEP.synchronous=OFF"))
              && exec(QStringLiteral("ATTACH DATABASE '%1/ZOZIDIZER3.db' AS ZOZIDIZER3")
                          .arg(QString(folder).replace(u'\'', QStringLiteral("''"))))
              && exec(QStringLiteral("ATTACH DATABASE '%1/KELD2015.db' AS KELD2015")
                          .arg(QString(folder).replace(u'\'', QStringLiteral("''"))))
              && exec(QStringLiteral("ATTACH DATABASE '%1/KELD2009.db' AS KELD2009")
                          .arg(QString(folder).replace(u'\'', QStringLiteral("''"))))
              && exec(QStringLiteral("PRAGMA cache_size=-1000000"))
              // helper threads for the sorts of CREATE INDEX
              && exec(QStringLiteral("PRAGMA threads=4"));
    const auto indexes = LoadIndexes();
    for (const auto& [table, ix] : indexes)
        ok = ok && exec(QStringLiteral("DROP INDEX ZEP.%1").arg(ix.name));
    // The rows carry their totals: the triggers that keep a total when a
    // line is written stay out of the load and are made again after it.
    for (const char* trigger : {"FACT1_TOTAL_INS", "FACT1_TOTAL_DEL", "FACT1_TOTAL_UPD", "FACT_TOTAL_TERMS",
                                "FACT1_CXC_INS", "FACT1_CXC_DEL", "FACT1_CXC_UPD", "FACT_CXC_INS", "FACT_CXC_TERMS",
                                "FACT_ANIO_INS", "FACT_ANIO_UPD"})
        ok = ok && exec(QStringLiteral("DROP TRIGGER ZEP.%1").arg(QLatin1String(trigger)));
    ok = ok && exec(QStringLiteral("BEGIN"));
    if (!ok) {
        sqlite3_close(db);
        return false;
    }
    auto prepare = [&](const QString& table, const char* const* cols, int count) {
        QStringList marks;
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, ColumnList(cols, count), marks.join(QStringLiteral(", ")))
                                   .toUtf8();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* head = prepare(QStringLiteral("ZEP.FACT"), kFactColumns, kFactCount);
    sqlite3_stmt* line = prepare(QStringLiteral("ZEP.FACT1"), kLineColumns, kLineCount);
    // Whole numbers go as integers (the columns' affinity would make them
    // so); everything else as text, which the columns convert as they would
    // any bound text.
    auto wholeNumber = [](const std::string& v) {
        if (v.empty() || v.size() > 15 || (v[0] == '0' && v.size() > 1))
            return false;
        for (char ch : v)
            if (ch < '0' || ch > '9')
                return false;
        return true;
    };
    auto run = [&](sqlite3_stmt* s, const Row& r) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (r[i] == kNull)
                sqlite3_bind_null(s, int(i) + 1);
            else if (wholeNumber(r[i]))
                sqlite3_bind_int64(s, int(i) + 1, std::stoll(r[i]));
            else
                sqlite3_bind_text(s, int(i) + 1, r[i].data(), int(r[i].size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE && error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return rc == SQLITE_DONE;
    };
    Documents docs(options.documents, z.clients);
    DocumentRows rows;
    for (int i = 0; ok && i < options.documents; ++i) {
        docs.make(i, rows);
        ok = run(head, rows.header);
        if (ok && !rows.receipt.empty())
            ok = run(head, rows.receipt);
        for (const Row& h : rows.edgeHeaders)
            ok = ok && run(head, h);
        for (const Row& l : rows.lines)
            ok = ok && run(line, l);
        for (const Row& l : rows.edgeLines)
            ok = ok && run(line, l);
    }
    sqlite3_finalize(head);
    sqlite3_finalize(line);
    if (ok)
        p.say("SQLite", "documents and lines");
    for (const QString& sql :
         DraftCopies(QStringLiteral("(WITH RECURSIVE S(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM S WHERE n + 1 < %1) "
                                    "SELECT n FROM S) S")
                         .arg(options.drafts),
                     QStringLiteral("printf('%08d', %1 + S.n)").arg(kFirstDraftNumber),
                     QStringLiteral("date('%1-01-02', '+' || (S.n % 360) || ' days') || ' 00:00:00'").arg(kDraftYear),
                     "00009001", DraftVat(options.drafts)))
        ok = ok && exec(sql);
    ok = ok && exec(ReportClientRow());
    for (const QString& sql : EdgeUnitRows())
        ok = ok && exec(sql);
    ok = ok && exec(CommercialCopies(sqliteSeries(z.copies), z.copies, sqliteDay));
    ok = ok && exec(Remissions(sqliteSeries(z.remissions), z.remissions, sqliteDay));
    ok = ok && exec(CommercialInvoices(sqliteSeries(z.commercialInvoices), z.commercialInvoices, sqliteDay));
    for (const QString& sql :
         DraftCopies(QStringLiteral("(WITH RECURSIVE S(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM S WHERE n + 1 < %1) "
                                    "SELECT n FROM S) S")
                         .arg(z.penaltyDrafts),
                     QStringLiteral("printf('%08d', %1 + S.n)").arg(kFirstPenaltyDraft),
                     QStringLiteral("date('%1-01-02', '+' || (S.n % 360) || ' days') || ' 00:00:00'").arg(kPendingYear),
                     "00000901"))
        ok = ok && exec(sql);
    ok = ok && exec(IncomeVouchers()) && exec(ReceivablesMovements(true));
    ok = ok && exec(QStringLiteral("COMMIT"));
    if (ok)
        p.say("SQLite", "drafts, remissions, vouchers, movements");
    if (options.newerPrograms) {
        ok = ok && exec(QStringLiteral("BEGIN"));
        for (const QStringList& group : NewerProgramsRows(Dialect{false}, z))
            for (const QString& sql : group)
                ok = ok && exec(sql);
        ok = ok && exec(QStringLiteral("COMMIT"));
        if (ok)
            p.say("SQLite", "payables, single window, treasury");
    }
    for (const auto& [table, ix] : indexes)
        ok = ok && exec(qv::db::SqliteIndexDdl(*qv::db::Catalog::Builtin().table(QStringLiteral("ZEP.") + table), ix));
    for (const qv::db::View& v : qv::db::Catalog::Builtin().views)
        if (v.name == QLatin1String("FACT_TOTAL") || v.name == QLatin1String("FACT_CXC")
            || v.name == QLatin1String("FACT_ANIO"))
            ok = ok && exec(v.sqliteSql);
    if (ok)
        p.say("SQLite", "indexes");
    if (ok && options.analyze) {
        ok = exec(QStringLiteral("ANALYZE ZEP")) && exec(QStringLiteral("ANALYZE ZOZIDIZER3"))
             && exec(QStringLiteral("ANALYZE KELD2015")) && exec(QStringLiteral("ANALYZE KELD2009"));
        if (ok)
            p.say("SQLite", "statistics (ANALYZE)");
    }
    ok = ok && exec(QStringLiteral("PRAGMA ZEP.journal_mode=WAL"));
    sqlite3_close(db);
    return ok;
}

// --- PostgreSQL ------------------------------------------------------------------

bool BuildPostgresScale(const QString& conninfo, const ScaleOptions& options, QString* error)
{
    Progress p;
    const Sizes z(options);
    const auto pgSeries = [](int count) { return Dialect{true}.series(count); };
    const auto pgDay = [](const QString& days) { return QStringLiteral("DATE '%1' + %2").arg(FirstDayText(), days); };
    if (!qv::db::CreatePostgres(qv::db::Catalog::Builtin(), conninfo, true, qv::db::Existing::Replace, error))
        return false;
    p.say("PostgreSQL", "schema and demo rows");
    // Each step on a connection of its own, so that steps can run side by side.
    struct Session {
        PGconn* c = nullptr;
        QString error;
        explicit Session(const QString& conninfo) : c(PQconnectdb(conninfo.toUtf8().constData()))
        {
            if (PQstatus(c) != CONNECTION_OK)
                error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
            else
                exec(QStringLiteral("SET synchronous_commit = off"))
                    && exec(QStringLiteral("SET maintenance_work_mem = '256MB'"));
        }
        ~Session() { PQfinish(c); }
        bool exec(const QString& sql)
        {
            if (!error.isEmpty())
                return false;
            PGresult* r = PQexec(c, sql.toUtf8().constData());
            const bool good = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
            if (!good)
                error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed() + QStringLiteral(" in: ") + sql;
            PQclear(r);
            return good;
        }
        // One COPY, fed in blocks of about a megabyte.
        bool copy(const QString& table, const char* const* cols, int count,
                  const std::function<bool(std::string&)>& produce)
        {
            if (!error.isEmpty())
                return false;
            const QByteArray sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, ColumnList(cols, count)).toUtf8();
            PGresult* r = PQexec(c, sql.constData());
            const bool started = PQresultStatus(r) == PGRES_COPY_IN;
            PQclear(r);
            if (!started) {
                error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
                return false;
            }
            std::string block;
            bool more = true;
            while (more) {
                block.clear();
                while (block.size() < (1 << 20) && (more = produce(block))) {
                }
                if (!block.empty() && PQputCopyData(c, block.data(), int(block.size())) != 1)
                    break;
            }
            PQputCopyEnd(c, nullptr);
            bool good = true;
            while ((r = PQgetResult(c)) != nullptr) {
                if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                    good = false;
                    error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
                }
                PQclear(r);
            }
            return good;
        }
    };
    auto append = [](std::string& out, const Row& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i)
                out += '\t';
            out += row[i];
        }
        out += '\n';
    };
    // Runs the jobs side by side, each on a session of its own (or, with
    // options.sessions, on that many sessions taking the jobs in turn);
    // false with the first error.
    auto parallel = [&](const std::vector<std::function<bool(Session&)>>& jobs) {
        const std::size_t workers =
            options.sessions > 0 ? std::min(jobs.size(), std::size_t(options.sessions)) : jobs.size();
        std::vector<std::unique_ptr<Session>> sessions;
        for (std::size_t w = 0; w < workers; ++w)
            sessions.push_back(std::make_unique<Session>(conninfo));
        std::vector<char> results(jobs.size(), 0);
        std::vector<QString> errors(jobs.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> threads;
        for (std::size_t w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                for (std::size_t i = next++; i < jobs.size(); i = next++) {
                    results[i] = jobs[i](*sessions[w]) ? 1 : 0;
                    if (!results[i])
                        errors[i] = sessions[w]->error;
                }
            });
        for (std::thread& t : threads)
            t.join();
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (!results[i]) {
                if (error)
                    *error = errors[i];
                return false;
            }
        return true;
    };

    const auto indexes = LoadIndexes();
    bool ok = parallel({[&](Session& s) {
        bool good = true;
        for (const auto& [table, ix] : indexes)
            good = good && s.exec(QStringLiteral("DROP INDEX ZEP.%1").arg(ix.name));
        for (const QString& table : {QStringLiteral("FACT"), QStringLiteral("FACT1")})
            good = good && s.exec(QStringLiteral("ALTER TABLE ZEP.%1 DROP CONSTRAINT %2_pkey").arg(table, table.toLower()));
        // A reproducible database is kept from autovacuum, which the build
        // stands for (VACUUM ANALYZE below): come by while a table loads, it
        // hands the load the free room of the pages written so far, which
        // takes rows out of their order; come by afterwards, it would draw a
        // sample of its own.
        if (options.reproducible)
            for (const qv::db::Table& t : qv::db::Catalog::Builtin().tables)
                good = good && s.exec(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(t.fullName()));
        // The rows carry their totals: the triggers that keep the totals when
        // a line is written stay out of the load.
        return good && s.exec(QStringLiteral("ALTER TABLE ZEP.FACT1 DISABLE TRIGGER USER"))
               && s.exec(QStringLiteral("ALTER TABLE ZEP.FACT DISABLE TRIGGER USER"));
    }});
    // The rows in slices, each slice its own COPY (side by side, the rows of
    // two slices share the table's pages in the order they came; of one
    // slice, a reproducible database's rows lie in the same order on every
    // build).
    std::vector<std::function<bool(Session&)>> loads;
    auto slices = [&](const QString& table, const char* const* cols, int count, bool lines, int sliced) {
        const int parts = options.reproducible ? 1 : sliced;
        for (int part = 0; part < parts; ++part)
            loads.push_back([&, table, cols, count, lines, part, parts](Session& s) {
                Documents docs(options.documents, z.clients);
                DocumentRows rows;
                int i = int(qint64(options.documents) * part / parts);
                const int end = int(qint64(options.documents) * (part + 1) / parts);
                return s.copy(table, cols, count, [&](std::string& out) {
                    if (i >= end)
                        return false;
                    docs.make(i++, rows);
                    if (lines) {
                        for (const Row& l : rows.lines)
                            append(out, l);
                        for (const Row& l : rows.edgeLines)
                            append(out, l);
                    } else {
                        append(out, rows.header);
                        if (!rows.receipt.empty())
                            append(out, rows.receipt);
                        for (const Row& h : rows.edgeHeaders)
                            append(out, h);
                    }
                    return true;
                });
            });
    };
    slices(QStringLiteral("ZEP.FACT"), kFactColumns, kFactCount, false, 2);
    slices(QStringLiteral("ZEP.FACT1"), kLineColumns, kLineCount, true, 3);
    loads.push_back([&](Session& s) {
        bool good = true;
        for (const QString& sql : DraftCopies(QStringLiteral("generate_series(0, %1) AS S(n)").arg(options.drafts - 1),
                                              QStringLiteral("lpad((%1 + S.n)::text, 8, '0')").arg(kFirstDraftNumber),
                                              QStringLiteral("DATE '%1-01-02' + (S.n % 360)").arg(kDraftYear),
                                              "00009001", DraftVat(options.drafts)))
            good = good && s.exec(sql);
        good = good && s.exec(CommercialCopies(pgSeries(z.copies), z.copies, pgDay));
        good = good && s.exec(Remissions(pgSeries(z.remissions), z.remissions, pgDay));
        good = good && s.exec(CommercialInvoices(pgSeries(z.commercialInvoices), z.commercialInvoices, pgDay));
        for (const QString& sql :
             DraftCopies(pgSeries(z.penaltyDrafts),
                         QStringLiteral("lpad((%1 + S.n)::text, 8, '0')").arg(kFirstPenaltyDraft),
                         QStringLiteral("DATE '%1-01-02' + (S.n % 360)").arg(kPendingYear), "00000901"))
            good = good && s.exec(sql);
        for (const QString& sql : EdgeUnitRows())
            good = good && s.exec(sql);
        return good && s.exec(ReportClientRow());
    });
    for (const QStringList& group : options.newerPrograms ? NewerProgramsRows(Dialect{true}, z) : QList<QStringList>())
        loads.push_back([group](Session& s) {
            bool good = true;
            for (const QString& sql : group)
                good = good && s.exec(sql);
            return good;
        });
    ok = ok && parallel(loads);
    if (ok)
        p.say("PostgreSQL", "documents, lines, drafts; payables, single window, treasury");
    std::vector<std::function<bool(Session&)>> jobs;
    for (const QString& table : {QStringLiteral("FACT"), QStringLiteral("FACT1")})
        jobs.push_back([table](Session& s) {
            const qv::db::Table* t = qv::db::Catalog::Builtin().table(QStringLiteral("ZEP.") + table);
            return s.exec(QStringLiteral("ALTER TABLE ZEP.%1 ADD PRIMARY KEY (%2)")
                              .arg(table, t->primaryKey.join(QStringLiteral(", "))));
        });
    for (const auto& [table, ix] : indexes)
        jobs.push_back([table = table, ix = ix](Session& s) {
            return s.exec(qv::db::PgIndexDdl(*qv::db::Catalog::Builtin().table(QStringLiteral("ZEP.") + table), ix));
        });
    ok = ok && parallel(jobs);
    ok = ok && parallel({[](Session& s) {
                             return s.exec(QStringLiteral("ALTER TABLE ZEP.FACT1 ENABLE TRIGGER USER"))
                                    && s.exec(QStringLiteral("ALTER TABLE ZEP.FACT ENABLE TRIGGER USER"));
                         },
                         [](Session& s) { return s.exec(IncomeVouchers()) && s.exec(ReceivablesMovements(false)); }});
    if (ok)
        p.say("PostgreSQL", "indexes");
    // Autovacuum would gather the statistics within a minute of a load this
    // size; the figures are taken with them, whatever the options say: of
    // every table of the definitions, the tables loaded here on jobs of their
    // own (the two largest alone) and then all the others (the commercial
    // system's copies, the catalogs, the demo's rows: a plan weighs them
    // too, and left to autovacuum they would have statistics, or none, by
    // the time it happened to come by: a plan of another shape on either
    // side of that). Of every row for a reproducible database (a sample as
    // large as the table: the same statistics on every build of its rows).
    const QList<QStringList> loaded = {
        {QStringLiteral("ZEP.FACT")},
        {QStringLiteral("ZEP.FACT1")},
        {QStringLiteral("ZEP.FACTTMP"), QStringLiteral("ZEP.FACTTMP1"), QStringLiteral("ZEP.CXCMOV"),
         QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("KELD2015.REMISION_FACTZEP"),
         QStringLiteral("KELD2009.FACTURAS")},
        {QStringLiteral("ZEP.CARGA1"), QStringLiteral("ZEP.CARGA"), QStringLiteral("ZEP.PROV"),
         QStringLiteral("ZEP.CPPROVEEDORES"), QStringLiteral("ZEP.PROVTEM"), QStringLiteral("ZEP.DISPERSION"),
         QStringLiteral("ZEP.DISPERSION1"), QStringLiteral("ZEP.BCSUCURSALES"), QStringLiteral("ZEP.BCUOPERATIVAS")},
        {QStringLiteral("ZEP.CORE1"), QStringLiteral("ZEP.CORE1SUMA"), QStringLiteral("ZEP.CORE"),
         QStringLiteral("ZEP.CONTRAR1"), QStringLiteral("ZEP.FFACTURAS1"), QStringLiteral("ZEP.MAIZ"),
         QStringLiteral("ZEP.MAIZ1")}};
    QStringList others;
    for (const qv::db::Table& t : qv::db::Catalog::Builtin().tables)
        if (std::none_of(loaded.begin(), loaded.end(),
                         [&](const QStringList& job) { return job.contains(t.fullName(), Qt::CaseInsensitive); }))
            others << t.fullName();
    const auto exactly = [&](std::function<bool(Session&)> job) -> std::function<bool(Session&)> {
        if (!options.reproducible)
            return job;
        return [job](Session& s) {
            return s.exec(QStringLiteral("SET default_statistics_target = 10000")) && job(s)
                   && s.exec(QStringLiteral("RESET default_statistics_target"));
        };
    };
    std::vector<std::function<bool(Session&)>> gathering;
    for (const QStringList& job : loaded)
        gathering.push_back(exactly([job](Session& s) {
            bool good = true;
            for (const QString& table : job)
                good = good && s.exec(QStringLiteral("VACUUM ANALYZE %1").arg(table));
            return good;
        }));
    ok = ok && parallel(gathering);
    // The movements and vouchers, written last, again on their own, and the
    // other tables after them: beside the others' statistics being gathered
    // their pages cannot all be taken for seen by every session, and a
    // reading of the index alone (a client's movements summed, an area's
    // first copies) would go to their rows, as it never does once autovacuum
    // has been by.
    ok = ok && parallel({exactly([others](Session& s) {
             return s.exec(QStringLiteral("VACUUM ZEP.CXCMOV")) && s.exec(QStringLiteral("VACUUM ZOZIDIZER3.ZAVOD"))
                    && s.exec(QStringLiteral("VACUUM ANALYZE %1").arg(others.join(QStringLiteral(", "))));
         })});
    if (ok)
        p.say("PostgreSQL", "VACUUM ANALYZE");
    return ok;
}

} // namespace scale
