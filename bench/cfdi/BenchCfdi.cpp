// Builds and writes the CFDI 3.3 of 1,000 issued documents of 10 lines each
// (read from the database, record filled, text made, file written; the
// stamping service is not called) and prints the time per document.
#include "db/Schema.h"
#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using qv::data::Cursor;

namespace {

// Fills a throwaway SQLite database with varied documents, then times a loop that turns each one
// into a record, text and a file. The inserting and reading sides share no list of keys: both
// derive the document number from the same counter through folio(), and the other key values are
// repeated as literals on each side, so a change to one needs the same change to the other.
// Inserts are committed before the clock starts and stay out of the figure. The exit code carries
// the verdict: 0 under target, 1 on failure, 2 when too slow.
constexpr int kDocuments = 1000;
constexpr int kLines = 10;
constexpr double kTargetMs = 20.0;

// Pads to eight digits with zeros, so 42 gives "00000042".
QString folio(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// False, with why, when a row or the commit was not taken.
bool insertDocuments(QString* why) {
    // Both cursors are declared once and executed repeatedly with new values; the parameter
    // numbers below count only the question marks, not the columns.
    Cursor& h = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, "BENCH01", "bench_cfdi",
        "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, "
        "domicilio, domicilio2, ciudadfact, FactCodPos, fecfact, fecfact2, comentfact, FolioFiscal, f_CveFormaPago, "
        "f_CveMetodoPago, f_CveUsoCFDI, TipoRelacion, DesctoFact, retban, factreten, banpagare, numerctapgo, cancelfac, "
        "FacMov151) VALUES (1, 1, 1, 'BZ', ?, 3, 1, 100, 'ABARROTES LA CENTRAL SA DE CV', 'ALC900101AA1', "
        "'AV. CENTRAL 100', 'CENTRO', 'CIUDAD DE MEXICO', '06000', '2026-12-01 00:00:00', '2026-12-01 10:00:00', "
        "'ENTREGA PARCIAL & DEVOLUCIONES', ' ', 3, 'PUE', 'G01', ' ', ?, ?, 0, ?, ' ', ' ', 0)");
    Cursor& l = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, "BENCH02", "bench_cfdi",
        "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, "
        "ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, "
        "f_ClaveProdServ, f_ClaveUnidad) VALUES (1, 1, 1, 'BZ', ?, 3, 1, ?, ?, ?, ?, ?, 1, 1, 4101001, 0, ?, ?, "
        "'PIEZA', 0, ?, '50192100', 'H87')");
    for (int d = 1; d <= kDocuments; ++d) {
        h.SetText(1, folio(d));
        // The remainders vary the documents: a discount of 5 on every third, retban on every
        // fourth, banpagare on every fifth. Document 60 has all three, document 7 none.
        h.SetCurrency(2, qv::Currency::fromInt(d % 3 == 0 ? 5 : 0));
        h.SetShort(3, d % 4 == 0 ? 1 : 0);
        h.SetShort(4, d % 5 == 0 ? 1 : 0);
        if (const int st = h.Execute(); st != 0) {
            *why = QStringLiteral("document %1 not inserted (status %2)").arg(d).arg(st);
            return false;
        }
        for (int i = 1; i <= kLines; ++i) {
            l.SetText(1, folio(d)).SetShort(2, short(i));
            l.SetCurrency(3, qv::Currency::fromRaw(10000 * i + 5000));
            // The quotes in the description are characters that XML must escape inside a
            // double-quoted attribute.
            l.SetText(4, QStringLiteral("ARTICULO %1 DEL DOCUMENTO %2 \"SURTIDO\"").arg(i).arg(d));
            l.SetCurrency(5, qv::Currency::fromRaw(1234567 + 10 * i));
            l.SetCurrency(6, qv::Currency::fromRaw(i % 5 == 0 ? 0 : 1600));
            l.SetCurrency(7, qv::Currency::fromRaw(i % 3 == 0 ? 800 : (i % 7 == 0 ? 450 : 0)));
            l.SetShort(8, i % 2);
            l.SetLong(9, 1000 + i);
            if (const int st = l.Execute(); st != 0) {
                *why = QStringLiteral("line %1 of document %2 not inserted (status %3)").arg(i).arg(d).arg(st);
                return false;
            }
        }
    }
    if (const int st = qv::data::CommitAll(); st != 0) {
        *why = QStringLiteral("the documents not committed (status %1)").arg(st);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString err;
    if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), true, qv::db::Existing::Replace, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    qv::data::DataSettings s;
    s.engine = qv::data::Engine::Sqlite;
    s.sqlitePath = dir.path();
    // The datastore must be configured before the layer starts and connects, and the connection
    // must exist before insertDocuments declares its cursors.
    qv::data::ConfigureDatastores({"Default"}, s);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    revenue::cfdi::Settings settings;
    // Output goes inside the temporary directory, which is deleted with the database when dir is
    // destroyed.
    settings.CfdFolder = dir.path() + QStringLiteral("/CFDs");
    revenue::cfdi::SetCurrent(settings);

    if (!insertDocuments(&err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        qvdatadc_mod::EndDataLayer();
        return 1;
    }

    CFD cfd;
    qint64 bytes = 0;
    QElapsedTimer t;
    t.start();
    for (int d = 1; d <= kDocuments; ++d) {
        int approval = 0, tipo = 0;
        // The braces hold the key in the order of the inserted columns: emfc, scfc, alfc, numser,
        // numfact, tipcte, tipdoc.
        if (!PCFDIV3_MOD::BuildRecord(cfd, {1, 1, 1, QStringLiteral("BZ"), folio(d), 3, 1}, approval, 2009, tipo)) {
            std::fprintf(stderr, "document %d not found\n", d);
            return 1;
        }
        const QByteArray text = PCFDCREARXML1V3_MOD::DocumentText(cfd);
        if (PCFDCREARXML1V3_MOD::WriteFile(cfd, text).isEmpty()) {
            std::fprintf(stderr, "document %d not written\n", d);
            return 1;
        }
        bytes += text.size();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const double perDoc = ms / kDocuments;
    // The average size is an integer division, so fractions of a byte are dropped.
    std::printf("CFDI 3.3 build and write: %d documents of %d lines in %.1f ms, %.3f ms per document "
                "(%lld bytes each on average; target under %.0f ms)\n",
                kDocuments, kLines, ms, perDoc, bytes / kDocuments, kTargetMs);
    qvdatadc_mod::EndDataLayer();
    // Exactly 20 ms counts as a miss and returns 2.
    return perDoc < kTargetMs ? 0 : 2;
}
