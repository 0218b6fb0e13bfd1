#pragma once
// Where the database is: the data folder's own file (the setting "Banco="
// empty, the default) or a server database named by a URL of the form
// postgresql://user@host[:port]/database. The URL never holds a password:
// the server's client library reads it from ~/.pgpass or PGPASSWORD.
#include <QString>
#include <optional>

struct EnderecoServidor {
    QString usuario;
    QString maquina; // a host name, an IPv4 address or a bracketed IPv6 one
    int porta = 5432;
    QString banco;

    // The URL in its full form, as the title bar and messages show it.
    QString texto() const;
    // The host as the client library takes it (IPv6 without brackets).
    QString maquinaConexao() const;
};

struct ResultadoEndereco {
    std::optional<EnderecoServidor> servidor; // empty: the data folder's file
    QString erro;                             // the setting is wrong when not empty

    bool ok() const { return erro.isEmpty(); }
};

// An empty text is the file; anything else must be a whole, valid URL.
ResultadoEndereco InterpretaEnderecoBanco(const QString& texto);

// The "Banco" setting of the data folder's settings file, as written there.
QString ConfiguracaoBanco(const QString& pastaDados);
