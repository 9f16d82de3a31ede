#include "data/DataLoader.h"

#include "core/BackgroundCall.h"
#include "core/ClientIdentity.h"
#include "core/Messages.h"
#include "core/Notifier.h"
#include "core/Settings.h"
#include "data/DataLoaderError.h"
#include "data/DataTexts.h"
#include "data/MethodRecord.h"
#include "protocol/HealthCode.h"
#include "protocol/Method.h"
#include "protocol/MethodCatalogue.h"
#include "protocol/Request.h"
#include "protocol/Response.h"
#include "transport/ProtocolClient.h"
#include "transport/TlsConfig.h"

#include <QSaveFile>

#include <exception>

template <typename T> class DataLoader::GarbageOf : public DataLoader::Garbage {
public:
    explicit GarbageOf(std::unique_ptr<T> item) : m_item(std::move(item)) {}

private:
    std::unique_ptr<T> m_item;
};

template <typename T> T *DataLoader::collect(std::unique_ptr<T> givenItem) {
    T *item = givenItem.get();
    if (item != nullptr)
        m_garbageList.add(std::make_unique<GarbageOf<T>>(std::move(givenItem)));
    return item;
}

namespace {

// The identity text the settings give now; the client asks for it on the thread of a run,
// which must not touch the settings.
TextParamFunction settingsText(void (Settings::*getter)(QString &) const) {
    QString text;
    if (g_settings != nullptr)
        (g_settings->*getter)(text);
    return [text](QString &givenText) { givenText = text; };
}

// Replaces fileName with the lines of a log that is kept; nothing for a log that is not.
void saveLines(const QStringList *lines, const QString &fileName) {
    if (lines == nullptr)
        return;
    QSaveFile file(fileName);
    const QByteArray data = lines->join(u'\n').toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        file.commit();
}

// Whether a step of the connection check was answered with success; otherwise error says
// why: no answer, or the answer's code in the text codeError.
bool isSuccess(const Answer *answer, const UiText *codeError, QString &error) {
    if (answer == nullptr) {
        error = uiText(&textNoAnswer);
        return false;
    }
    if (answer->healthCode() != OK_SUCCESS) {
        error = resStringFmt(codeError, {answer->healthCode()});
        return false;
    }
    return true;
}

} // namespace

DataLoader::DataLoader() = default;

DataLoader::~DataLoader() {
    m_outLines.reset();
    m_inLines.reset();
    m_garbageList.clear();
    m_dataList.clear();
    m_interface.reset();
    m_client.reset();
}

bool DataLoader::clearDataList() {
    m_dataList.clear();
    return true;
}

bool DataLoader::addRecord(MethodRecord *methodRecord) {
    if (methodRecord == nullptr)
        return false;
    m_dataList.append(methodRecord);
    return true;
}

// The server must prove to be the configured address with a certificate from the CA the
// program carries (or the pinned certificate a packager chose).
void DataLoader::createClient() {
    m_client.reset();
    TlsClientConfig tlsConfig = TlsClientConfig::fromBuildSettings();
    tlsConfig.trustedCaPem = trustedCaPem();
    m_client = std::make_unique<ProtocolClient>(
        g_settings ? g_settings->tarvelAddress() : QString(),
        g_settings ? g_settings->tarvelPort() : 0, settingsText(&Settings::clientKeyFileName),
        settingsText(&Settings::clientCertFileName), settingsText(&Settings::clientPassword),
        tlsConfig);
    m_client->setLogs(m_inLines.get(), m_outLines.get());
}

void DataLoader::createInterface() {
    m_interface = std::make_unique<MethodCatalogue>();
}

// Every run's network exchange runs on a thread of its own while this thread waits in
// waitForCall, which keeps the window alive and lets the user cancel (aborting the
// connection). The rule that keeps this safe: the run's thread touches only the client, the
// catalogue, the garbage list, the records of the run and the token it is given. Widgets,
// the settings object and the notifier belong to the user interface thread alone: what the
// client needs from the settings is read when it is created (createClient), the wait cursor
// is shown around the whole run, and what the run has to tell the user is shown after it.
// The caller leaves the records alone until the run has ended, as it did when runs blocked.
template <typename TWork> void DataLoader::runOffThread(TWork work) {
    m_running = true;
    m_client->clearAbort();
    BackgroundCall call(work, [client = m_client.get()] { client->abort(); });
    try {
        waitForCall(call);
    } catch (...) {
        m_running = false;
        throw;
    }
    m_running = false;
}

bool DataLoader::startCommunication() {
    if (m_running)
        return false;
    beginWait();
    createClient();
    bool result = false;
    QStringList errors;
    runOffThread([&] {
        try {
            m_client->open();
            QString error;
            result = executeHello(error);
            if (result)
                result = executeInterface(error);
            if (!result)
                errors << error;
            m_client->sendStop();
        } catch (const Exception &e) {
            errors << e.message();
            result = false;
        } catch (const std::exception &e) {
            errors << QString::fromLocal8Bit(e.what());
            result = false;
        }
        finishRun();
    });
    for (const QString &error : std::as_const(errors))
        showError(error);
    endWait();
    return result;
}

bool DataLoader::executeHello(QString &error) {
    return isSuccess(collect(m_client->sendHello(true)), &textHelloErrorCode, error);
}

bool DataLoader::executeInterface(QString &error) {
    createInterface();
    m_client->requestInterface(true);
    return isSuccess(collect(m_client->receiveInterface(*m_interface)), &textInterfaceErrorCode,
                     error);
}

// STOP goes out only on an open connection: after a failed open there is nobody to tell,
// and trying would hide the failure behind a second one. A failing STOP does not replace a
// failure of the run itself.
bool DataLoader::loadData(const QString &authority) {
    if (!m_client || m_running)
        return false;
    beginWait();
    bool result = true;
    std::exception_ptr failure;
    runOffThread([&] {
        try {
            m_client->open();
            for (MethodRecord *rec : std::as_const(m_dataList)) {
                if (rec == nullptr)
                    continue;
                if (!executeRecord(rec, authority)) {
                    result = false;
                    break;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            if (!m_client->isClosed())
                m_client->sendStop();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        finishRun();
    });
    endWait();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

bool DataLoader::executeRecord(MethodRecord *methodRecord, const QString &authority) {
    const QString methodName = methodRecord->methodName();
    Request *request = prepareRequest(methodName, authority);
    const bool ok = methodRecord->dataToRequest(request);
    m_client->sendRequest(*request, true);
    Response *response = prepareResponse(methodName);
    Answer *answer = collect(m_client->receiveResponse(*response));
    if (answer == nullptr)
        throw DataLoaderError(METHOD_ERROR, methodName, uiText(&textNoAnswer));
    if (answer->healthCode() != OK_SUCCESS)
        throw DataLoaderError(answer->healthCode(), methodName, answer->message());
    return ok ? methodRecord->responseToData(response) : false;
}

Request *DataLoader::prepareRequest(const QString &methodName, const QString &authority) {
    const std::unique_ptr<Method> method = catalogue().findMethod(methodName);
    std::unique_ptr<Request> request = method->request().duplicate();
    if (method->isAuthorized())
        request->setAuthority(authority);
    return collect(std::move(request));
}

Response *DataLoader::prepareResponse(const QString &methodName) {
    const std::unique_ptr<Method> method = catalogue().findMethod(methodName);
    return collect(method->response().duplicate());
}

// A check whose greeting failed leaves no catalogue; a run then finds no method in it, the
// same failure as for a method the server does not offer.
const MethodCatalogue &DataLoader::catalogue() const {
    static const MethodCatalogue empty;
    return m_interface ? *m_interface : empty;
}

void DataLoader::finishRun() {
    m_garbageList.clear();
    m_client->close();
}

bool DataLoader::saveLogsToFile() {
    if (g_settings == nullptr)
        return false;
    const QString dir = g_settings->dirProgram();
    saveLines(m_outLines.get(), resStringFmt(&textOutLogFileName, {dir}));
    saveLines(m_inLines.get(), resStringFmt(&textInLogFileName, {dir}));
    return true;
}
