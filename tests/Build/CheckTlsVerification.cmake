# No code outside tests/ switches a TLS client's verification off: neither
# peer nor host verification of libcurl, nor OpenSSL's verify mode, nor the
# HTTP library's certificate check. Run with -DROOT=<source tree>.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.c ${ROOT}/*.cc ${ROOT}/*.cpp ${ROOT}/*.mm ${ROOT}/scripts/*)
set(patterns
    "CURLOPT_SSL_VERIFYPEER[ \t]*,[ \t]*(0|0L|false)"
    "CURLOPT_SSL_VERIFYHOST[ \t]*,[ \t]*(0|0L|false)"
    "CURLOPT_PROXY_SSL_VERIFY(PEER|HOST)[ \t]*,[ \t]*(0|0L|false)"
    "SSL_VERIFY_NONE"
    "enable_server_certificate_verification[ \t]*\\([ \t]*false"
    "curl[^\n]*[ \t](-k|--insecure)[ \t]")
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(tests|build[^/]*)/" OR source MATCHES "/\\.git/")
    continue()
  endif()
  file(READ ${ROOT}/${source} text)
  foreach(pattern IN LISTS patterns)
    if(text MATCHES "${pattern}")
      string(APPEND found "  ${source}: ${CMAKE_MATCH_0}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "TLS verification switched off outside tests/:\n${found}")
endif()
message(STATUS "No TLS verification switched off in ${ROOT}")
