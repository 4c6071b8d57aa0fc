// Work another program held, once the wait for it is given up, is worded in
// one place: qv::data::HeldMessage (a screen's own sentence, unless the
// database's upgrade holds it) and qv::data::RefusalCause(103). The class of
// every place that words a held record or a busy database is listed from the
// sources, and each member builds its sentence inside HeldMessage; behind the
// upgrade the clerk of a revenue screen is told the upgrade's words with what
// was not done, on both engines.
#include "tests/support/BuildPaths.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UpgradeHolds.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "tests/screens/GridDriver.h"

#include "revenue/fiscal_print/WCANCELDOC.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"

#include "runtime/data/DataLayer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The words of a held record or a busy database a program might build
// itself: another user or session writing, using or holding what the clerk
// meant to write.
const QRegularExpression& HeldWords()
{
    static const QRegularExpression words(
        u"otro usuario est[aá] (modificando|escribiendo|ocupando)|ocupada por otra sesi[oó]n|registroreservado|"
        "reservado por otro|en uso en otra sesi[oó]n|abierto en otra sesi[oó]n|usando otra sesi[oó]n|"
        "siendo (usad|modificad)[oa]s? por otro usuario|otra sesi[oó]n est[aá] [a-zé]+ndo"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return words;
}

struct HeldSentence {
    int line = 0;
    QString text;
    bool inHeldMessage = false;   // an argument of a HeldMessage call
};

bool IdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Every string of the source (adjacent literals joined) that holds the held
// words, with whether it is built inside a call of HeldMessage. Comments and
// preprocessor lines hold no sentence a clerk reads.
QList<HeldSentence> HeldSentences(const QString& text)
{
    QList<HeldSentence> out;
    const qsizetype n = text.size();
    QStringList calls;   // the function before each open parenthesis
    int line = 1;
    bool lineStart = true;
    HeldSentence current;
    bool open = false;   // a string being joined
    const auto close = [&] {
        if (open && current.text.contains(HeldWords()))
            out << current;
        open = false;
        current = {};
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            while (i < n && !(text[i] == u'\n' && text[i - 1] != u'\\'))
                ++i;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype e = text.indexOf(u"*/"_s, i + 2);
            const qsizetype end = e < 0 ? n : e + 2;
            line += int(text.mid(i, end - i).count(u'\n'));
            i = end;
            continue;
        }
        if (c == u'"') {
            // a raw string R"d(...)d" when an R ends the prefix
            const bool raw = i > 0 && text[i - 1] == u'R';
            if (!open) {
                open = true;
                current.line = line;
                current.inHeldMessage = calls.contains(u"HeldMessage"_s);
            }
            qsizetype e = i + 1;
            if (raw) {
                const qsizetype paren = text.indexOf(u'(', e);
                const QString delimiter = QChar(u')') + text.mid(e, paren - e) + QChar(u'"');
                const qsizetype stop = text.indexOf(delimiter, paren);
                current.text += text.mid(paren + 1, stop - paren - 1);
                line += int(text.mid(i, stop - i).count(u'\n'));
                i = stop + delimiter.size();
                continue;
            }
            while (e < n && text[e] != u'"' && text[e] != u'\n') {
                current.text += text[e] == u'\\' && e + 1 < n ? text[e + 1] : text[e];
                e += text[e] == u'\\' ? 2 : 1;
            }
            i = e + 1;
            continue;
        }
        if (c == u'\'') {
            // a digit separator (1'000) or a character literal
            qsizetype b = i;
            while (b > 0 && IdentChar(text[b - 1]))
                --b;
            if (b < i && text[b].isDigit()) {
                ++i;
                continue;
            }
            qsizetype e = i + 1;
            while (e < n && text[e] != u'\'' && text[e] != u'\n')
                e += text[e] == u'\\' ? 2 : 1;
            close();
            i = e + 1;
            continue;
        }
        if (IdentChar(c)) {
            qsizetype e = i;
            while (e < n && IdentChar(text[e]))
                ++e;
            const QString word = text.mid(i, e - i);
            // a literal's prefix (u"", u8"", R"") or suffix (""_s) joins it
            const bool prefix = e < n && text[e] == u'"';
            if (!prefix && word != u"_s")
                close();
            i = e;
            continue;
        }
        close();
        if (c == u'(') {
            qsizetype b = i;
            while (b > 0 && text[b - 1].isSpace())
                --b;
            qsizetype a = b;
            while (a > 0 && IdentChar(text[a - 1]))
                --a;
            calls << text.mid(a, b - a);
        } else if (c == u')' && !calls.isEmpty()) {
            calls.removeLast();
        }
        ++i;
    }
    close();
    return out;
}

struct Site {
    QString file;
    int line = 0;
    QString text;
};

// The places of the programs' sources that word a held record or a busy
// database themselves. The data layer's own words (qv::data::RefusalCause,
// qv::data::HeldMessage) are the one place, and no member.
QList<Site> SelfWordedSites()
{
    QList<Site> out;
    const QDir root(zeptest::SourceFile(u"."_s));
    for (const char* folder : {"revenue", "payables", "single_window", "treasury", "common", "security", "runtime",
                               "apps"}) {
        QStringList files;
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << root.relativeFilePath(it.next());
        files.sort();
        for (const QString& file : files) {
            if (file == u"runtime/data/Status.cpp")
                continue;
            QFile f(root.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const HeldSentence& s : HeldSentences(QString::fromUtf8(f.readAll())))
                if (!s.inHeldMessage)
                    out << Site{file, s.line, s.text};
        }
    }
    return out;
}

TEST(HeldWords, AreFoundInTheStringsOfASourceWithTheCallTheyAreBuiltIn)
{
    const QString source = uR"src(
#define BUSY "Otro usuario está modificando el registro"
// "Otro usuario está modificando" in a comment is no sentence
/* nor "Registroreservado por otro" here */
QString a() { return QStringLiteral("Otro usuario está "
                                    "modificando la factura %1; no se guardó.").arg(1'000); }
QString b() { return qv::data::HeldMessage(tr(u"La base de datos está ocupada por otra sesión; %1."_s).arg(x(')')),
                                           QStringLiteral("no se guardó")); }
QString c() { return qv::data::HeldMessage(own(), undone()) + QStringLiteral("Registroreservado por otro"); }
QString d() { return QStringLiteral("No se guardó: la base de datos no lo aceptó."); }
)src"_s;
    const QList<HeldSentence> found = HeldSentences(source);
    ASSERT_EQ(found.size(), 3) << "the sentences split in two literals, inside a call and after one";
    EXPECT_EQ(found[0].line, 5);
    EXPECT_EQ(found[0].text, u"Otro usuario está modificando la factura %1; no se guardó."_s);
    EXPECT_FALSE(found[0].inHeldMessage);
    EXPECT_TRUE(found[1].inHeldMessage);
    EXPECT_EQ(found[2].text, u"Registroreservado por otro"_s);
    EXPECT_FALSE(found[2].inHeldMessage) << "a sentence after the call is none of its arguments";
}

TEST(HeldWords, EveryHeldRecordIsWordedThroughHeldMessage)
{
    QStringList outside;
    for (const Site& s : SelfWordedSites())
        outside << u"  %1:%2   \"%3\""_s.arg(s.file).arg(s.line).arg(s.text);
    EXPECT_TRUE(outside.isEmpty()) << outside.size()
                                   << " sentences word a held record or a busy database themselves (build them "
                                      "inside qv::data::HeldMessage, its \"what was not done\" half as `undone`):\n"
                                   << outside.join(u'\n').toStdString();
}

// A revenue screen's clerk behind the database's upgrade: the upgrade holds
// the row the screen writes, the clerk presses, and is told that the
// upgrade is bringing the database up, with what was not done.
class BehindTheUpgrade : public zeptest::ScreenTest {
protected:
    BehindTheUpgrade()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s}},
                     qv::data::ProgramDatastores(u"UTERVAL"_s))
    {
    }
    void TearDown() override
    {
        for (qv::QVScreen* s : {static_cast<qv::QVScreen*>(stamping.get()), static_cast<qv::QVScreen*>(cancel.get())})
            if (s && s->isOpen())
                s->Unload();
        stamping.reset();
        cancel.reset();
        Pump();
        ScreenTest::TearDown();
    }
    // How many messages told the upgrade's words with what was not done.
    int Told(const QString& undone) const
    {
        return int(std::count_if(messages.cbegin(), messages.cend(),
                                 [&](const QString& m) { return zeptest::UpgradeHolds::Told(m, undone); }));
    }
    std::unique_ptr<revenue::WABCPORTIMBRAR> stamping;
    std::unique_ptr<revenue::WCANCELDOC> cancel;
};

// "Documentos Pendientes x Timbrar", PT-00000001 taken, "Cancelar Folio":
// the row is read locked without waiting.
TEST_P(BehindTheUpgrade, ACancelledControlFolioIsToldTheUpgradesWords)
{
    const QString pending = u"numser = 'PT' AND numfact = '00000001' AND tipdoc = 1"_s;
    stamping = std::make_unique<revenue::WABCPORTIMBRAR>();
    stamping->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, warehouse = 0;
    QString environment = u"Produccion"_s;
    stamping->QVObjDsp(branch, unit, warehouse, environment);
    Pump();
    auto* year = qobject_cast<QLineEdit*>(stamping->Control(u"edtQVVAyofact1"_s));
    ASSERT_NE(year, nullptr);
    zeptest::Type(stamping.get(), u"edtQVVAyofact1"_s, u"2026"_s);
    auto* filter = qobject_cast<QComboBox*>(stamping->Control(u"cmbQVVTipofiltro"_s));
    ASSERT_NE(filter, nullptr);
    zeptest::Choose(filter, filter->findText(u"Facturas"_s));
    Pump();
    int row = -1;
    for (int r = 0; r < stamping->Model()->rowCount(); ++r)
        if (stamping->Model()->data(stamping->Model()->index(r, 2), Qt::DisplayRole).toString() == u"PT" &&
            stamping->Model()->data(stamping->Model()->index(r, 3), Qt::DisplayRole).toString() == u"00000001")
            row = r;
    ASSERT_GE(row, 0) << "PT-00000001 not listed";
    gridtest::Click(stamping->Grid(), row, 3);
    QTest::mouseClick(stamping->Button(u"Btn_cance1"_s), Qt::LeftButton);
    Pump();
    {
        zeptest::UpgradeHolds upgrade(settings);
        ASSERT_TRUE(upgrade.Ready()) << upgrade.Error().toStdString();
        ASSERT_EQ(upgrade->exec(u"UPDATE ZEP.FACT SET reimp = reimp WHERE %1"_s.arg(pending)), 0);
        messages.clear();
        QTest::mouseClick(stamping->Button(u"qvBtn39"_s), Qt::LeftButton);   // "Cancelar Folio", answered Yes
        Pump();
        EXPECT_EQ(Told(u"no se canceló el folio del documento PT-00000001 (Factura)"_s), 1)
            << messages.join(u'|').toStdString();
        EXPECT_EQ(upgrade->rollback(), 0);
    }
    EXPECT_EQ(Peek(u"SELECT cancelfac FROM ZEP.FACT WHERE %1"_s.arg(pending)).trimmed(), u""_s);
}

// "Cancelación de Documentos" of the same day, invoice 15 with its reason,
// "Aceptar": the rows are waited for, and the clerk gives the wait up.
TEST_P(BehindTheUpgrade, ASameDayCancellationIsToldTheUpgradesWords)
{
    const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
    Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, "
          "FolioFiscal, cancelfac, cvemovcan, fecfact) VALUES (1, 1, 1, 'FC', '00000015', 2, 1, 10, "
          "'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', ' ', 0, '%1 00:00:00')"_s.arg(today)});
    cancel = std::make_unique<revenue::WCANCELDOC>();
    cancel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    cancel->QVObjDsp(branch, unit);
    Pump();
    auto* number = qobject_cast<QLineEdit*>(cancel->Control(u"edtQVVFnfact"_s));
    ASSERT_NE(number, nullptr);
    number->setFocus();
    QTest::keyClicks(number, u"15"_s);
    auto* invoice = qobject_cast<QAbstractButton*>(cancel->Control(u"radQVVFtipdoc_0"_s));
    ASSERT_NE(invoice, nullptr);
    QTest::mouseClick(invoice, Qt::LeftButton, {}, QPoint(5, invoice->height() / 2));
    auto* reason = qobject_cast<QComboBox*>(cancel->Control(u"dynQVVCvemovcan"_s));
    ASSERT_NE(reason, nullptr);
    zeptest::Choose(reason, u"ERROR EN IMPORTES"_s);
    {
        zeptest::UpgradeHolds upgrade(settings);
        ASSERT_TRUE(upgrade.Ready()) << upgrade.Error().toStdString();
        ASSERT_EQ(upgrade->exec(u"UPDATE ZEP.FACT SET reimp = reimp WHERE numser = 'FC' AND numfact = '00000015'"_s), 0);
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            QTest::mouseClick(cancel->Button(u"Btn_enter1"_s), Qt::LeftButton);
            Pump();
            ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(u'|').toStdString();
        }
        EXPECT_EQ(Told(u"no se canceló la Factura Nº 15"_s), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(upgrade->rollback(), 0);
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000015' AND cancelfac = 'X'"_s),
              u"0"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, BehindTheUpgrade, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
