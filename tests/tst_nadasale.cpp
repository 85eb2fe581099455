// Nothing leaves the machine: a whole session of the real windows (first run, FUR entry,
// credits, a web link, exit) traced by strace opens no internet socket, starts no other
// program and writes no file but General.ini, its lock and its temporary file.
#include "tests/ayudas/Ayudas.h"
#include "services/Enlaces.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Ayudas::Entorno;
using namespace Qt::StringLiterals;

namespace {

const QString Guion = QStringLiteral(LUNAVELA_GUION);

// System calls that change what is on disk at the paths they name (the first path of a
// link is what it links from, of a symlink what it holds).
const QStringList Escriben = {"mkdir", "mkdirat", "rmdir", "unlink", "unlinkat", "rename", "renameat",
                              "renameat2", "link", "linkat", "symlink", "symlinkat", "truncate", "chmod",
                              "fchmodat", "chown", "lchown", "fchownat", "utime", "utimes", "utimensat",
                              "futimesat", "mknod", "mknodat", "setxattr", "lsetxattr", "removexattr",
                              "lremovexattr"};
const QStringList DesdeOtro = {"link", "linkat", "symlink", "symlinkat"};
const QStringList Abren = {"open", "openat", "openat2", "creat"};

struct Llamada {
    QString Nombre;
    QString Argumentos;
    bool Bien = false;
};

// One line of strace -y: name(arguments) = result.
std::optional<Llamada> Leer(const QString& Linea)
{
    const qsizetype abre = Linea.indexOf(u'('), igual = Linea.lastIndexOf(u" = "_s);
    if (abre <= 0 || igual < abre) return std::nullopt;
    const QString resultado = Linea.mid(igual + 3);
    return Llamada{Linea.left(abre), Linea.mid(abre + 1, igual - abre - 1),
                   !resultado.startsWith(u'-') && !resultado.startsWith(u'?')};
}

// The paths a call names, each made absolute by the folder of the descriptor before it
// ("AT_FDCWD</dir>, \"name\"").
QStringList Caminos(const QString& Argumentos)
{
    static const QRegularExpression camino(QStringLiteral("(?:<([^>]*)>,\\s*)?\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList r;
    for (auto m = camino.globalMatch(Argumentos); m.hasNext();) {
        const auto c = m.next();
        const QString nombre = c.captured(2);
        r << (QDir::isAbsolutePath(nombre) || c.captured(1).isEmpty() ? QDir::cleanPath(nombre)
                                                                         : QDir::cleanPath(c.captured(1) + u'/' + nombre));
    }
    return r;
}

} // namespace

class tst_NadaSale : public QObject {
    Q_OBJECT
private slots:
    void sesionEntera();
};

void tst_NadaSale::sesionEntera()
{
    const QString strace = Ayudas::Strace();
    QVERIFY(!strace.isEmpty());
    Entorno e(QDate(2010, 8, 15));
    e.Escribir("General.ini", "[General]\r\nPrimeraEjecucion=1\r\n");
    e.Escribir("Semanas.ini", Ayudas::SemanasDePrueba());
    QTemporaryDir trazas, sesion;
    QVERIFY(trazas.isValid() && sesion.isValid());

    QProcess p;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("ASAN_OPTIONS", "detect_leaks=0"); // LeakSanitizer cannot run under a tracer
    entorno.insert("XDG_RUNTIME_DIR", sesion.path()); // as a desktop session has one
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(sesion.path());
    p.start(strace, {"-f", "-ff", "-y", "-qq", "-s", "4096", "-o", trazas.filePath("t"), "-e",
                     "trace=%file,%network,%process", Guion, "sesion", e.Carpeta(), "2010-08-15", "20/6/2010"});
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(120000));
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());

    // The session did what it was meant to: the date stored, the link handed to the opener.
    QCOMPARE(salida, u"Si la Fecha de tu Última Regla (FUR) fue 20 de 6 de 2010\nenlace "_s + XF::DireccionBrontela() + u'\n');
    QCOMPARE(e.Leer("General.ini"),
             QByteArray("[General]\r\nPrimeraEjecucion=0\r\n[FUR]\r\nFURA=2010\r\nFURM=6\r\nFURD=20\r\n"));

    const QString carpeta = QDir(e.Carpeta()).canonicalPath();
    const QRegularExpression permitido(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(carpeta + u"/General.ini"_s) + u"(\\.lock|\\.[A-Za-z0-9]{6})?"_s));
    QStringList programas, internet, procesos, escritos, caminosEscritos;
    for (const QString& n : QDir(trazas.path()).entryList(QDir::Files)) {
        QFile f(trazas.filePath(n));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const auto l = Leer(linea);
            if (!l) continue;
            if (l->Nombre.startsWith(u"exec"_s)) programas << linea;
            if (l->Nombre == u"socket"_s && !l->Argumentos.startsWith(u"AF_UNIX"_s)) internet << linea;
            if (l->Nombre == u"fork"_s || l->Nombre == u"vfork"_s
                || (l->Nombre.startsWith(u"clone"_s) && !l->Argumentos.contains(u"CLONE_THREAD"_s)))
                procesos << linea;
            if (!l->Bien) continue;
            QStringList caminos;
            if (Abren.contains(l->Nombre)
                && (l->Nombre == u"creat"_s
                    || QRegularExpression(u"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE"_s).match(l->Argumentos).hasMatch()))
                caminos = Caminos(l->Argumentos).mid(0, 1);
            else if (Escriben.contains(l->Nombre))
                caminos = Caminos(l->Argumentos).mid(DesdeOtro.contains(l->Nombre) ? 1 : 0);
            caminosEscritos << caminos;
            for (const QString& c : caminos)
                // An unnamed temporary file is opened on its folder.
                if (!permitido.match(c).hasMatch() && !(c == carpeta && l->Argumentos.contains(u"O_TMPFILE"_s)))
                    escritos << linea;
        }
    }
    QCOMPARE(programas.size(), 1);
    QVERIFY2(programas[0].startsWith(u"execve(\""_s + Guion + u'"'), qPrintable(programas[0]));
    QVERIFY2(internet.isEmpty(), qPrintable(internet.join(u'\n')));
    QVERIFY2(procesos.isEmpty(), qPrintable(procesos.join(u'\n')));
    QVERIFY2(escritos.isEmpty(), qPrintable(escritos.join(u'\n')));
    // The trace did see the two saves (flag, then date): the lock taken and the file replaced.
    QCOMPARE(caminosEscritos.count(carpeta + u"/General.ini.lock"_s), 4);
    QCOMPARE(caminosEscritos.count(carpeta + u"/General.ini"_s), 2);
}

QTEST_MAIN(tst_NadaSale)
#include "tst_nadasale.moc"
