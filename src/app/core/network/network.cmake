# The cloud API client that sign-in and sync share: bearer token and renewal, time-outs, the answer
# cap, answers decoded off the UI thread, and the AuthException it fails with.
list(APPEND APP_SOURCES
    core/network/api_response_decoder.h core/network/api_response_decoder.cpp
    core/network/auth_exception.h
    core/network/ostrel_api_client.h core/network/ostrel_api_client.cpp
)
