#pragma once
// Blocking HTTPS helpers over libcurl: a GET, a URL-encoded form POST and a
// multipart form POST. Each call makes its own handle, performs one request
// and returns the body. They may run on several threads at once.
//
// Every transfer: HTTPS only (redirects too), peer and host verification on,
// the system CA bundle plus deploy.ini's tlsCaFile, no signals (safe on any
// thread), time-outs so a dead server never hangs the caller for ever, and an
// end as soon as the program quits (stopTransfers).
#include <curl/curl.h>

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class CurlWrapper {
public:
    using Part = std::pair<std::string, std::string>;  // (name, value)

    // HTTP GET. On a transfer failure the bytes received so far are followed
    // by "curl_easy_perform() failed: " and libcurl's error text.
    static std::string getInterface(const std::string& url);
    // The same GET, bounded by limitMs as well (connecting and the whole
    // transfer), for a request the GUI thread waits for; a shorter
    // process-wide limit still holds.
    static std::string getInterface(const std::string& url, long limitMs);
    // POST of form (already encoded) as application/x-www-form-urlencoded;
    // failures as for the GET.
    static std::string postInterface(const std::string& url, const std::string& form);
    // multipart/form-data POST. A part named exactly "file" or "audio" is a
    // file part: its value is a local path whose contents are sent under the
    // file's base name. Any other part's value is sent as data (up to a NUL).
    // headers are complete header lines. A failed transfer returns what body
    // arrived (usually nothing) and is logged.
    static std::string postMultiInterface(const std::string& url, const std::vector<Part>& parts,
                                          const std::vector<std::string>& headers);

    // How a transfer ended, with what body arrived.
    struct Reply {
        std::string body;
        long httpStatus = 0;                 // 0: no response came
        CURLcode transfer = CURLE_FAILED_INIT; // libcurl's result of the transfer
        // The transfer completed and the server answered with a 2xx status.
        bool succeeded() const { return transfer == CURLE_OK && httpStatus >= 200 && httpStatus < 300; }
    };
    struct WithStatus {};  // selects the form below
    // The same multipart POST, telling a failed transfer or an HTTP error
    // status from an answer, for callers that must not take an error page
    // (or nothing) for a result.
    static Reply postMultiInterface(const std::string& url, const std::vector<Part>& parts,
                                    const std::vector<std::string>& headers, WithStatus);

    // From the program's quit on, running transfers end within about a
    // second (libcurl's progress callback aborts them) and new ones fail at
    // once, so work on the pool never holds the quitting process for the
    // length of an upload. Thread-safe.
    static void stopTransfers();
    static bool transfersStopped();
    // Tests only: transfers may run again.
    static void allowTransfers();

    static size_t writeCallback(void* data, size_t size, size_t count, void* target);
    static int debug(CURL* handle, curl_infotype type, char* data, size_t size, void* user);

    // Time limits. The multipart figures are the protocol's; the GET and the
    // form POST (which run on the GUI thread too) get a bound of their own.
    struct Timeouts {
        long connectMs = 10000;         // GET and form POST
        long totalMs = 30000;           // GET and form POST
        long multiConnectMs = 30000;
        long multiTotalMs = 300000;
        long lowSpeedBytesPerSecond = 1;
        long lowSpeedTimeSeconds = 30;
        long keepAliveSeconds = 30;
    };
    static Timeouts timeouts();
    // Tests shorten them; the values apply to calls that start afterwards.
    static void setTimeouts(const Timeouts& timeouts);

    // The informational text of the debug callback as it may be logged:
    // header values (HTTP/2 header dumps among them), the user information
    // and queries of URLs, and anything that looks like a key or token are
    // replaced by "<redacted>".
    static QString redactInfoText(const QByteArray& text);
};
