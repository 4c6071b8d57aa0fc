// Quenlith stand-in for the demo and the tests: the bonus payments are made
// by a program outside this system; this one shows a window saying so.
// With ZEP_QUENLITH_MARK set it only appends a line to that file and ends.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    if (const QByteArray mark = qgetenv("ZEP_QUENLITH_MARK"); !mark.isEmpty()) {
        QFile f(QString::fromLocal8Bit(mark));
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return 1;
        f.write("started\n");
        return 0;
    }
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Quenlith"));
    auto* lay = new QVBoxLayout(&w);
    lay->addWidget(new QLabel(QStringLiteral("Pago de bonificaciones\n(programa de demostración)"), &w));
    w.resize(360, 120);
    w.show();
    return app.exec();
}
