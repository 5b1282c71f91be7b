#include "awaitedfile.h"
#include "ctlprogram.h"
#include "host/testserver.h"
#include "messages.h"

#include <vxsettings/dbkeys.h>

#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace db::database;

namespace {

/// vxsettingsctl on a server's database, with the server's password in the environment.
class ServerProgram : public CtlProgram
{
public:
    ServerProgram(const TestServer &server, const QStringList &arguments)
        : ServerProgram(server.url(), arguments)
    {}
    ServerProgram(const QString &url, const QStringList &arguments)
        : CtlProgram(folder(), url, arguments)
    {
        setVariable("PGPASSWORD", qEnvironmentVariable("PGPASSWORD"));
    }

    /// For the files of all programs.
    static QString folder()
    {
        static const QTemporaryDir folder;
        return folder.path();
    }
    static QString file(const QString &name) { return folder() + '/' + name; }
};

/// A server's database with the sample content.
class SampleServer : public TestServer
{
public:
    SampleServer()
    {
        ServerProgram program(*this, {"init", "--sample"});
        if (program.run() != 0)
            throw std::runtime_error(program.err.toStdString());
    }
};

/// Takes connections and never says a word.
class SilentServer
{
public:
    SilentServer()
        : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof m_address;
        auto *address = reinterpret_cast<sockaddr *>(&m_address);
        if (bind(m_socket, address, size) != 0 || listen(m_socket, 1) != 0 ||
            getsockname(m_socket, address, &size) != 0)
            throw std::runtime_error("no socket");
    }
    ~SilentServer()
    {
        close(m_connection);
        close(m_socket);
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    int port() const { return ntohs(m_address.sin_port); }
    bool isAsked()
    {
        if (m_connection < 0)
            m_connection = accept(m_socket, nullptr, nullptr);
        return m_connection >= 0;
    }

private:
    sockaddr_in m_address = {};
    int m_socket;
    int m_connection = -1;
};

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCtlServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void initMakesTheTables_data();
    void initMakesTheTables();
    void initLeavesWhatIsThere();
    void onlyOneMakesTheTables();
    void onlyInitMakesTables_data();
    void onlyInitMakesTables();
    void aDayOfAnAdministrator();
    void exportAndImport();
    void aChangeFromElsewhereStopsTheSave();
    void thePasswordComesFromAFile();
    void aWrongPasswordIsNotRepeated();
    void badServers_data();
    void badServers();
    void theWaitingForASilentServerCanBeEnded();
    void changesAreToldAsTheyCome();
    void aLostConnectionIsToldAndMadeAgain();
    void anUnknownOutcome();
};

void TestCtlServer::initTestCase()
{
    failOnUnexpectedMessages();
}

void TestCtlServer::initMakesTheTables_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("settings");
    QTest::newRow("empty") << QStringList{"init"} << 0;
    QTest::newRow("sample") << QStringList{"init", "--sample"} << 41;
}

void TestCtlServer::initMakesTheTables()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, settings);
    const TestServer server;
    ServerProgram program(server, arguments + QStringList{"--json"});
    QCOMPARE(program.run(), 0);
    const QJsonObject expected{{"database", server.url()}, {"settings", settings}};
    QCOMPARE(program.json().object(), expected);
    QCOMPARE(server.ask("SELECT count(*) FROM settings").toInt(), settings);
    ServerProgram check(server, {"check"});
    QCOMPARE(check.run(), 0);
}

void TestCtlServer::initLeavesWhatIsThere()
{
    const SampleServer server;
    ServerProgram set(server, {"set", "PT_MOBILE_PORT=4711"});
    QCOMPARE(set.run(), 0);
    ServerProgram program(server, {"init", "--sample"});
    QCOMPARE(program.run(), 5);
    QVERIFY2(program.err.contains(server.url()), qPrintable(program.err));
    QCOMPARE(server.stored(MOBILE_PORT), QString("4711"));
}

void TestCtlServer::onlyOneMakesTheTables()
{
    for (int round = 0; round < 5; ++round) {
        const TestServer server;
        ServerProgram withSample(server, {"init", "--sample"});
        ServerProgram withNothing(server, {"init"});
        withSample.start();
        withNothing.start();
        const int sampleStatus = withSample.finish();
        const int emptyStatus = withNothing.finish();
        QVERIFY2((sampleStatus == 0 && emptyStatus == 5) || (sampleStatus == 5 && emptyStatus == 0),
                 qPrintable(withSample.out + withSample.err + withNothing.out + withNothing.err));
        QCOMPARE(server.ask("SELECT count(*) FROM settings").toInt(), sampleStatus == 0 ? 41 : 0);
    }
}

void TestCtlServer::onlyInitMakesTables_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list") << QStringList{"list"};
    QTest::newRow("set") << QStringList{"set", "PT_MOBILE_PORT=1"};
    QTest::newRow("history") << QStringList{"history"};
    QTest::newRow("watch") << QStringList{"watch"};
}

void TestCtlServer::onlyInitMakesTables()
{
    QFETCH(QStringList, arguments);
    const TestServer server;
    ServerProgram program(server, arguments);
    QCOMPARE(program.run(), 5);
    QVERIFY2(program.err.contains("vxsettingsctl init"), qPrintable(program.err));
    QCOMPARE(server.ask("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'").toInt(), 0);
}

void TestCtlServer::aDayOfAnAdministrator()
{
    const SampleServer server;
    ServerProgram set(server, {"set", "PT_MOBILE_PORT=9443", "PT_MOBILE_HOST=", "--reason", "Переезд"});
    QCOMPARE(set.run(), 0);
    ServerProgram get(server, {"get", "PT_MOBILE_PORT"});
    QCOMPARE(get.run(), 0);
    QCOMPARE(get.out, QString("9443\n"));
    ServerProgram secret(server, {"set", "--stdin", PASSWORD_DEF});
    QCOMPARE(secret.run("Geheim-1\n"), 0);
    ServerProgram invalid(server, {"set", "PT_MOBILE_PORT=1", "PT_MOBILE_STYLE_INDEX=x"});
    QCOMPARE(invalid.run(), 3);
    ServerProgram restore(server, {"restore", "PT_MOBILE_PORT@1"});
    QCOMPARE(restore.run(), 0);
    QCOMPARE(server.stored(MOBILE_PORT), QString("8443"));

    ServerProgram history(server, {"history", "--json"});
    QCOMPARE(history.run(), 0);
    const QJsonArray rows = history.json().array();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0]["reason"].toString(), QString("Переезд"));
    QCOMPARE(rows[0]["save"], rows[1]["save"]);
    QCOMPARE(rows[2]["hidden"], QJsonValue(true));
    QCOMPARE(rows[3]["new"].toString(), QString("8443"));
    QCOMPARE(rows[3]["by"].toString(), ChangeStamp::now().by);
    QVERIFY2(rows[3]["at"].toString().endsWith('Z'), qPrintable(history.out));
    QVERIFY(!history.out.contains("Geheim-1"));
}

void TestCtlServer::exportAndImport()
{
    const SampleServer server;
    const SampleServer other;
    ServerProgram change(other, {"set", "PT_MOBILE_PORT=4711", "PT_PIN_STRENGTH.min_len=5"});
    QCOMPARE(change.run(), 0);
    ServerProgram first(server, {"export", "--with-secrets", "first.json"});
    QCOMPARE(first.run(), 0);
    ServerProgram differs(other, {"diff", "first.json"});
    QCOMPARE(differs.run(), 1);
    ServerProgram import(other, {"import", "first.json"});
    QCOMPARE(import.run(), 0);
    ServerProgram isEqual(other, {"diff", "first.json"});
    QCOMPARE(isEqual.run(), 0);
    ServerProgram second(other, {"export", "--with-secrets", "second.json"});
    QCOMPARE(second.run(), 0);
    QVERIFY(bytes(ServerProgram::file("first.json")).size() > 1000);
    QCOMPARE(bytes(ServerProgram::file("first.json")), bytes(ServerProgram::file("second.json")));
}

void TestCtlServer::aChangeFromElsewhereStopsTheSave()
{
    const SampleServer server;
    AwaitedFile file(ServerProgram::file("conflict.json"));
    ServerProgram program(server, {"import", "conflict.json", "--json"});
    program.start();
    QTRY_VERIFY(file.isAwaited());
    ServerProgram other(server, {"set", "PT_MOBILE_PORT=4711"});
    QCOMPARE(other.run(), 0);
    file.finish(AwaitedFile::document({{MOBILE_PORT, "1"}, {MOBILE_HOST, "mine"}}));
    QCOMPARE(program.finish(), 4);
    const QJsonObject port = program.json()["conflicts"][0].toObject();
    QCOMPARE(port["base"].toString(), QString("8443"));
    QCOMPARE(port["theirs"].toString(), QString("4711"));
    QCOMPARE(port["mine"].toString(), QString("1"));
    QCOMPARE(port["by"].toString(), ChangeStamp::now().by);
    QCOMPARE(server.stored(MOBILE_PORT), QString("4711"));
    QVERIFY(server.stored(MOBILE_HOST) != "mine");
}

void TestCtlServer::thePasswordComesFromAFile()
{
    const SampleServer server;
    QFile file(ServerProgram::file("passwords"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("*:*:*:*:" + qgetenv("PGPASSWORD") + '\n');
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    CtlProgram program(ServerProgram::folder(), server.url(), {"get", "PT_MOBILE_PORT"});
    program.setVariable("PGPASSFILE", file.fileName());
    QCOMPARE(program.run(), 0);
    QCOMPARE(program.out, QString("8443\n"));
    CtlProgram without(ServerProgram::folder(), server.url(), {"get", "PT_MOBILE_PORT"});
    QCOMPARE(without.run(), 5);
}

void TestCtlServer::aWrongPasswordIsNotRepeated()
{
    const SampleServer server;
    ServerProgram program(server, {"list", "--json"});
    program.setVariable("PGPASSWORD", "Geheim-1");
    QCOMPARE(program.run(), 5);
    QVERIFY2(program.err.contains(".pgpass"), qPrintable(program.err));
    QVERIFY(!(program.out + program.err).contains("Geheim-1"));
}

void TestCtlServer::badServers_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("status");
    QTest::newRow("nobody listens") << "postgresql://vx@127.0.0.1:1/vx" << 5;
    QTest::newRow("no such host") << "postgresql://vx@no-such-host.invalid/vx" << 5;
    QTest::newRow("no such database") << QString("postgresql://%1@%2:%3/no_such")
                                             .arg(qEnvironmentVariable("PGUSER"), qEnvironmentVariable("PGHOST"),
                                                  qEnvironmentVariable("PGPORT"))
                                      << 5;
    QTest::newRow("a password") << "postgresql://vx:Geheim-1@127.0.0.1/vx" << 2;
}

void TestCtlServer::badServers()
{
    QFETCH(QString, url);
    QFETCH(int, status);
    ServerProgram program(url, {"list"});
    QCOMPARE(program.run(), status);
    QCOMPARE(program.out, QString());
    QVERIFY(!program.err.isEmpty());
    QVERIFY(!program.err.contains("Geheim-1"));
}

void TestCtlServer::theWaitingForASilentServerCanBeEnded()
{
    SilentServer silent;
    ServerProgram program(QString("postgresql://vx@127.0.0.1:%1/vx").arg(silent.port()), {"list"});
    program.start();
    QTRY_VERIFY(silent.isAsked());
    program.interrupt();
    QCOMPARE(program.finish(), 5);
    QVERIFY2(program.err.contains("Прервано"), qPrintable(program.err));
}

void TestCtlServer::changesAreToldAsTheyCome()
{
    const SampleServer server;
    ServerProgram program(server, {"watch"});
    program.start();
    QTRY_VERIFY(program.hasSaid("Наблюдение"));
    ServerProgram set(server, {"set", "PT_MOBILE_PORT=9443"});
    QCOMPARE(set.run(), 0);
    QTRY_VERIFY((program.takeOutput(), program.out.endsWith("PT_MOBILE_PORT: «8443» → «9443»\n")));
    program.interrupt();
    QCOMPARE(program.finish(), 0);
}

void TestCtlServer::aLostConnectionIsToldAndMadeAgain()
{
    const SampleServer server;
    ServerProgram program(server, {"watch"});
    program.start();
    QTRY_VERIFY(program.hasSaid("Наблюдение"));
    QTRY_VERIFY(!server.backends().isEmpty());
    TestServer::stopHard();
    QTRY_VERIFY(program.hasSaid("потеряна"));
    TestServer::start();
    ServerProgram set(server, {"set", "PT_MOBILE_PORT=9443"});
    QCOMPARE(set.run(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(program.hasSaid("восстановлена"), 20000);
    QTRY_VERIFY((program.takeOutput(), program.out.endsWith("PT_MOBILE_PORT: «8443» → «9443»\n")));
    program.interrupt();
    QCOMPARE(program.finish(), 0);
}

void TestCtlServer::anUnknownOutcome()
{
    const SampleServer server;
    // Keeps every save in its commit, where the server can be stopped.
    server.execute("CREATE FUNCTION wait() RETURNS trigger LANGUAGE plpgsql AS "
                   "'BEGIN PERFORM pg_sleep(60); RETURN NULL; END'");
    server.execute("CREATE CONSTRAINT TRIGGER wait AFTER INSERT ON history DEFERRABLE INITIALLY DEFERRED "
                   "FOR EACH ROW EXECUTE FUNCTION wait()");
    ServerProgram program(server, {"set", "PT_MOBILE_PORT=9443", "--json"});
    program.start();
    QTRY_COMPARE(server.ask("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'").toInt(), 1);
    TestServer::stopHard();
    QTRY_VERIFY_WITH_TIMEOUT(program.hasSaid("сохранены ли изменения…"), 20000);
    program.interrupt();
    QCOMPARE(program.finish(), 5);
    QVERIFY2(program.err.contains("vxsettingsctl history"), qPrintable(program.err));
    const QString save = program.json()["save"].toString();
    QVERIFY2(!save.isEmpty() && program.err.contains(save), qPrintable(program.err));

    TestServer::start();
    ServerProgram history(server, {"history"});
    QCOMPARE(history.run(), 0);
    QVERIFY2(!history.out.contains(save), "the commit was never reached");
    QCOMPARE(server.stored(MOBILE_PORT), QString("8443"));
}

QTEST_MAIN(TestCtlServer)
#include "tst_ctlserver.moc"
