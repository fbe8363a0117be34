# Deployment configuration. A default build is a production build without known cloud
# endpoints, so sign-in is refused and sync stays off until a deployment passes its
# https URL sets here.
set(CORVADI_PRODUCTION_AUTH_URL "" CACHE STRING "Known production auth server base URL (https, no trailing slash)")
set(CORVADI_PRODUCTION_API_URL "" CACHE STRING "Known production cloud API base URL (https, no trailing slash)")
set(CORVADI_PREVIEW_AUTH_URL "" CACHE STRING "Known preview auth server base URL (https, no trailing slash)")
set(CORVADI_PREVIEW_API_URL "" CACHE STRING "Known preview cloud API base URL (https, no trailing slash)")

set(_corvadi_default_issuer "")
if(CORVADI_PRODUCTION_AUTH_URL)
    set(_corvadi_default_issuer "${CORVADI_PRODUCTION_AUTH_URL}/api/auth")
endif()

# The six compile-time keys the application reads.
set(APP_ENV "production" CACHE STRING "Environment: preview or production; anything else is unconfigured")
set(AUTH_BASE_URL "${CORVADI_PRODUCTION_AUTH_URL}" CACHE STRING "Auth server base URL")
set(AUTH_ISSUER "${_corvadi_default_issuer}" CACHE STRING "OAuth issuer")
set(OSTREL_API_BASE_URL "${CORVADI_PRODUCTION_API_URL}" CACHE STRING "Cloud API base URL")
set(OAUTH_CLIENT_ID "PbxGtwLqaZoeNvMsRkdHyUcjFiWuTeQp" CACHE STRING "OAuth client identifier")
set(OAUTH_REDIRECT_URI "com.quenlor.corvadi:/oauth/callback" CACHE STRING "OAuth redirect URI")
