/*
 * Supplies report panels with their branch list, the name of a day's spreadsheet and the closing
 * steps once a spreadsheet is written.
 */
#include "single_window/cr_reports/CrReportPanels.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ShellAccess.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window::cr_reports {

QList<qv::screens::FormEntry> HomeBranchEntries(short home, const HomeBranchList& list)
{
    // The index picks the condition, cursor name and heading together, so the three arrays must
    // keep one order. Home 1 gives 0, home 20 gives 1, and home 7 gives 2 with the query limited
    // to branch 7.
    const int which = home == 1 ? 0 : home == 20 ? 1 : 2;
    static const char* const kWhere[] = {
        "SucCve = 1 OR (SucCve >= 40 AND SucCve <= 59)",
        "SucCve >= 20 AND SucCve <= 39",
        "SucCve = ?",
    };
    QList<qv::screens::FormEntry> out{{.key = 0, .caption = list.headings[which]}};
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, list.cursors[which], list.object,
                                    u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES WHERE "_s
                                        + QString::fromLatin1(kWhere[which]) + u" ORDER BY SucCve"_s);
        c.SetFetchSize(10);
        // Only the third condition has a parameter marker to bind.
        if (which == 2)
            c.SetShort(1, home);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            out << qv::screens::FormEntry{.key = int(c.GetShort(1)), .caption = qv::RTrim(c.GetText(2)).left(60)};
        c.SetClosable();
    });
    return out;
}

// For 5 March 2024 the prefix is followed by 050324.XLS. The prefix is joined outside the arg()
// calls, so a percent sign in it is not taken for a place marker.
QString DayFileName(const QString& prefix, const qv::Date& day)
{
    const QDate d = day.toQDate();
    return prefix
           + u"%1%2%3.XLS"_s.arg(d.day(), 2, 10, QChar(u'0'))
                 .arg(d.month(), 2, 10, QChar(u'0'))
                 .arg(d.year() % 100, 2, 10, QChar(u'0'));
}

void AnnounceAndOpen(const QString& path, QWidget* owner)
{
    qv::NoteWrittenFile(path);
    const QFileInfo file(path);
    qv::ShowMessage(u"El archivo quedo guardado en en "_s + QDir::toNativeSeparators(file.absolutePath())
                        + u" como: "_s + file.fileName(),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    clsQVShell().QVOpenDoc(path, owner);
}

} // namespace single_window::cr_reports
