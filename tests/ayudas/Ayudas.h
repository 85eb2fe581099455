#pragma once
// Shared fixtures of the tests.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace Ayudas {

// A scratch program folder installed as the program's folder, with the clock fixed to
// Hoy; the shared state is reset. Everything is undone when it goes out of scope.
class Entorno {
public:
    explicit Entorno(QDate Hoy = QDate(2010, 8, 15));
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    QString Carpeta() const;
    QString Ruta(const QString& Nombre) const;
    void Escribir(const QString& Nombre, const QByteArray& Bytes) const;
    QByteArray Leer(const QString& Nombre) const;
    void FijarHoy(QDate Hoy);
    QDate Hoy() const { return hoy_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QDate hoy_;
};

// Bytes of a file, or an empty array when it cannot be read.
QByteArray LeerArchivo(const QString& Ruta);

} // namespace Ayudas
