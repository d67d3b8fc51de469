// The libcurl functions the project calls, each loading libcurl the first
// time one of them runs. Nothing links libcurl itself: the library and the
// two dozen shared objects it needs in turn (TLS, LDAP, SSH, Kerberos, IDN,
// the codecs) were mapped and bound at every start of every program,
// before main, though most runs never make a transfer. A function this file
// does not define fails the link, so a new call is added here first.
//
// Without the library (not installed, or not loadable) every call fails as
// libcurl itself reports a failure: no handle, CURLE_FAILED_INIT,
// CURLM_INTERNAL_ERROR.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

#ifndef ORVAN_CURL_LIBRARY
#define ORVAN_CURL_LIBRARY "libcurl.so.4"
#endif

namespace {

void* Library() {
    static void* const handle = dlopen(ORVAN_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename F>
F* Find(const char* name) {
    void* handle = Library();
    return handle ? reinterpret_cast<F*>(dlsym(handle, name)) : nullptr;
}

}  // namespace

// Each function looks its libcurl counterpart up once.
#define ORVAN_CURL_REAL(name) static auto* const real = Find<decltype(::name)>(#name)

extern "C" {

CURLcode curl_global_init(long flags) {
    ORVAN_CURL_REAL(curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    ORVAN_CURL_REAL(curl_easy_init);
    return real ? real() : nullptr;
}

// The option's number says what its value is (curl.h's CURLOPTTYPE_ ranges);
// it is read as that type and handed on as it came.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    ORVAN_CURL_REAL(curl_easy_setopt);
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = real(easy, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = real(easy, option, va_arg(args, curl_off_t));
    else  // data, string, list and function pointers, blobs
        result = real(easy, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* easy) {
    ORVAN_CURL_REAL(curl_easy_perform);
    return real ? real(easy) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* easy) {
    ORVAN_CURL_REAL(curl_easy_cleanup);
    if (real) real(easy);
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    ORVAN_CURL_REAL(curl_easy_getinfo);
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return real(easy, info, out);
}

const char* curl_easy_strerror(CURLcode code) {
    ORVAN_CURL_REAL(curl_easy_strerror);
    return real ? real(code) : "libcurl could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    ORVAN_CURL_REAL(curl_slist_append);
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    ORVAN_CURL_REAL(curl_slist_free_all);
    if (real) real(list);
}

CURLM* curl_multi_init() {
    ORVAN_CURL_REAL(curl_multi_init);
    return real ? real() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    ORVAN_CURL_REAL(curl_multi_add_handle);
    return real ? real(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    ORVAN_CURL_REAL(curl_multi_remove_handle);
    return real ? real(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    ORVAN_CURL_REAL(curl_multi_perform);
    return real ? real(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* numfds) {
    ORVAN_CURL_REAL(curl_multi_poll);
    return real ? real(multi, extra, count, timeoutMs, numfds) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    ORVAN_CURL_REAL(curl_multi_wakeup);
    return real ? real(multi) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    ORVAN_CURL_REAL(curl_multi_info_read);
    return real ? real(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    ORVAN_CURL_REAL(curl_multi_cleanup);
    return real ? real(multi) : CURLM_INTERNAL_ERROR;
}

}  // extern "C"
