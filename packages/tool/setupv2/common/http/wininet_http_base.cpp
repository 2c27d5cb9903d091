/*
 * Runs one HTTP exchange at a time over WinINet obtained from winInet(). open creates the session,
 * request sends and then reads the response, and closeHandles or the destructor releases the
 * request, connection and session in that order. When a receiver is set, it gets onHeaders after a
 * 200 or 206 status, onData for each chunk, and onFinished with the overall result; a false from
 * onHeaders or onData ends the read. flags_, secure_ and timeout_ carry over to every later
 * request, and open reapplies the stored timeout to each new session.
 */
#include "common/http/wininet_http_base.h"

#include <vector>

#include "common/http/wininet_api.h"
#include "common/log/log_file.h"

namespace kivo {
namespace {

// setCacheEnabled adds both flags to bypass the cache and clears both to use it again.
const DWORD kNoCacheFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
const DWORD kSecureFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_SECURE |
                           INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_COOKIES |
                           INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP |
                           INTERNET_FLAG_NO_UI;

// Time-out options, in the order they are applied.
const DWORD kTimeoutOptions[] = {2, 8, 7, 63, 128, 6, 5};

// The read buffer follows the announced length: 5000 bytes gives 1024, 20000 gives 8192, and an
// unknown length of 0 gives 1024.
DWORD bodyBufferSize(DWORD contentLength) {
  if (contentLength <= 8192) return 1024;
  if (contentLength <= 65536) return 8192;
  return 16384;
}

}  // namespace

CWinInetHttpBase::CWinInetHttpBase() = default;

CWinInetHttpBase::~CWinInetHttpBase() { closeHandles(); }

void CWinInetHttpBase::setCacheEnabled(bool enabled) {
  if (enabled) flags_ &= ~kNoCacheFlags;
  else flags_ |= kNoCacheFlags;
}

bool CWinInetHttpBase::open() {
  const WinInetApi* api = winInet();
  if (api == nullptr) return false;
  session_.reset(api->InternetOpenW(L"", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!session_) return false;
  setTimeout(timeout_);
  return true;
}

void CWinInetHttpBase::closeHandles() {
  // Released in reverse order of creation: the request, then its connection, then the session.
  request_.reset();
  connection_.reset();
  session_.reset();
}

void CWinInetHttpBase::setSecure(bool secure) {
  secure_ = secure;
  // Only adds flags. A later false clears secure_ but leaves the secure flags in flags_.
  if (secure) flags_ |= kSecureFlags;
}

void CWinInetHttpBase::setTimeout(DWORD milliseconds) {
  timeout_ = milliseconds;
  const WinInetApi* api = winInet();
  // Without a session only the value is stored, for open to apply later. Each option gets a
  // pointer to the same timeout_, and failures are ignored.
  if (!session_ || api == nullptr) return;
  for (DWORD option : kTimeoutOptions)
    api->InternetSetOptionW(session_.get(), option, &timeout_, sizeof timeout_);
}

bool CWinInetHttpBase::request(const std::wstring& address, const std::wstring& headers,
                               const BYTE* body, DWORD bodyLength, bool forcePost) {
  // RecvResponse runs only after a successful send, but onFinished is called in either case.
  const bool result = send(address, headers, body, bodyLength, forcePost) && RecvResponse();
  if (receiver_ != nullptr) receiver_->onFinished(result, address, context_);
  return result;
}

bool CWinInetHttpBase::send(const std::wstring& address, const std::wstring& headers,
                            const BYTE* body, DWORD bodyLength, bool forcePost) {
  const WinInetApi* api = winInet();
  if (api == nullptr || !session_) return false;

  wchar_t host[256] = {0};
  URL_COMPONENTSW parts = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  // 255 leaves room for the terminating zero in the 256-unit buffer.
  parts.dwHostNameLength = 255;
  parts.dwUrlPathLength = 1;  // ask for a pointer into the address
  if (!api->InternetCrackUrlW(address.c_str(), 0, 0, &parts) || host[0] == 0) return false;
  // The path pointer runs to the end of the address, so any query string is included in the path.
  const std::wstring path = parts.lpszUrlPath != nullptr && parts.dwUrlPathLength > 0
                                ? std::wstring(parts.lpszUrlPath)
                                : std::wstring(L"/");

  // A second request on the same object must not leak the first one's handles.
  request_.reset();
  connection_.reset();

  // Secure requests always use 443 and ignore any port in the address. Plain ones use the port the
  // address gives.
  const INTERNET_PORT port = secure_ ? INTERNET_DEFAULT_HTTPS_PORT : parts.nPort;
  connection_.reset(api->InternetConnectW(session_.get(), host, port, nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection_) return false;

  // A body or forcePost makes a POST. Only a plain GET uses HTTP/1.0.
  const bool post = bodyLength > 0 || forcePost;
  const wchar_t* verb = post ? L"POST" : L"GET";
  const wchar_t* version = post || secure_ ? L"HTTP/1.1" : L"HTTP/1.0";
  const wchar_t* accept[] = {L"*/*", nullptr};
  request_.reset(api->HttpOpenRequestW(connection_.get(), verb, path.c_str(), version, nullptr, accept,
                                       flags_, 0));
  if (!request_) return false;

  const wchar_t* headerText = headers.empty() ? nullptr : headers.c_str();
  const DWORD headerLength = static_cast<DWORD>(headers.size());
  // A forced POST without a body, or a length with a null body, is sent here with no payload.
  if (bodyLength == 0 || body == nullptr) {
    return api->HttpSendRequestW(request_.get(), headerText, headerLength, nullptr, 0) != FALSE;
  }

  INTERNET_BUFFERSW buffers = {};
  buffers.dwStructSize = sizeof buffers;
  buffers.lpcszHeader = headerText;
  buffers.dwHeadersLength = headerLength;
  buffers.dwHeadersTotal = headerLength;
  buffers.dwBufferTotal = bodyLength;
  // The total length is announced up front, then the body is written in pieces of at most 1024
  // bytes: 2500 bytes go as 1024, 1024 and 452.
  if (!api->HttpSendRequestExW(request_.get(), &buffers, nullptr, 0, 0)) return false;
  bool written = true;
  for (DWORD offset = 0; offset < bodyLength && written;) {
    const DWORD piece = bodyLength - offset < 1024 ? bodyLength - offset : 1024;
    DWORD done = 0;
    written = api->InternetWriteFile(request_.get(), body + offset, piece, &done) != FALSE;
    offset += piece;
  }
  // HttpEndRequestW runs even after a failed write, and the result needs both steps to succeed.
  const bool ended = api->HttpEndRequestW(request_.get(), nullptr, 0, 0) != FALSE;
  return written && ended;
}

bool CWinInetHttpBase::RecvResponse() {
  const WinInetApi* api = winInet();
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!api->HttpQueryInfoW(request_.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                           &size, nullptr))
    return false;
  logPrintf(L"CWinInetHttpBase::RecvResponse, nStatus %d.", static_cast<int>(status));
  // 206 is accepted along with 200.
  if (status != 200 && status != 206) return false;

  DWORD contentLength = 0;
  size = sizeof contentLength;
  if (!api->HttpQueryInfoW(request_.get(), HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER,
                           &contentLength, &size, nullptr))
    contentLength = 0;

  wchar_t headerText[128] = {0};  // 255 bytes of text, as the receivers expect
  // The size is in bytes, 254, which keeps the last unit of the buffer zero.
  size = sizeof headerText - sizeof(wchar_t);
  // Secure requests return the raw headers; plain ones return only Content-Encoding. A failed
  // query hands receivers empty text.
  const DWORD which = secure_ ? HTTP_QUERY_RAW_HEADERS_CRLF : HTTP_QUERY_CONTENT_ENCODING;
  if (!api->HttpQueryInfoW(request_.get(), which, headerText, &size, nullptr)) headerText[0] = 0;

  if (receiver_ != nullptr && !receiver_->onHeaders(contentLength, status, headerText, context_))
    return false;

  std::vector<BYTE> buffer(bodyBufferSize(contentLength));
  for (;;) {
    DWORD got = 0;
    if (!api->InternetReadFile(request_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got))
      return false;
    // A read of zero bytes marks the end of the body and counts as success.
    if (got == 0) return true;
    if (receiver_ != nullptr && !receiver_->onData(buffer.data(), got, context_)) return false;
  }
}

}  // namespace kivo
