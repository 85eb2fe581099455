#include "Ayudas.h"

#include "services/XF.h"

#include <QFile>
#include <QTest>

namespace Ayudas {

Entorno::Entorno(QDate Hoy) : dir_(std::make_unique<QTemporaryDir>()), hoy_(Hoy)
{
    QVERIFY2(dir_->isValid(), "no scratch folder");
    XF::ReiniciarEstado();
    XF::FijarCarpetaPrograma(dir_->path());
    XF::FijarReloj([this] { return hoy_; });
}

Entorno::~Entorno()
{
    XF::FijarReloj(nullptr);
    XF::FijarCarpetaPrograma(QString());
    XF::ReiniciarEstado();
}

QString Entorno::Carpeta() const { return dir_->path(); }
QString Entorno::Ruta(const QString& Nombre) const { return dir_->filePath(Nombre); }

void Entorno::Escribir(const QString& Nombre, const QByteArray& Bytes) const
{
    QFile f(Ruta(Nombre));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(Bytes), Bytes.size());
}

QByteArray Entorno::Leer(const QString& Nombre) const { return LeerArchivo(Ruta(Nombre)); }

void Entorno::FijarHoy(QDate Hoy) { hoy_ = Hoy; }

QByteArray LeerArchivo(const QString& Ruta)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace Ayudas
