# Account: local users, the user session, OAuth sign-in with PKCE, the identity calls over the cloud
# API client, the auth controller and the login page.
list(APPEND APP_SOURCES
    features/auth/auth_log.h features/auth/auth_log.cpp
    features/auth/sign_in_objects.h features/auth/sign_in_objects.cpp
    features/auth/model/account_label.h features/auth/model/account_label.cpp
    features/auth/model/local_user.h
    features/auth/model/oauth_tokens.h
    features/auth/model/ostrel_profile.h
    features/auth/oauth/oauth_callback.h features/auth/oauth/oauth_callback.cpp
    features/auth/oauth/pkce.h features/auth/oauth/pkce.cpp
    features/auth/presentation/login_page_controller.h features/auth/presentation/login_page_controller.cpp
    features/auth/provider/auth_controller.h features/auth/provider/auth_controller.cpp
    features/auth/provider/user_session.h features/auth/provider/user_session.cpp
    features/auth/repository/auth_repository.h features/auth/repository/auth_repository.cpp
    features/auth/repository/local_user_repository.h features/auth/repository/local_user_repository.cpp
    features/auth/repository/user_repository.h
    features/auth/service/auth_remote_data_source.h features/auth/service/auth_remote_data_source.cpp
    features/auth/service/auth_secret_store.h features/auth/service/auth_secret_store.cpp
    features/auth/service/local_user_data_source.h features/auth/service/local_user_data_source.cpp
    features/auth/service/ostrel_identity.h features/auth/service/ostrel_identity.cpp
    features/auth/service/token_answer.h features/auth/service/token_answer.cpp
)
list(APPEND APP_QML_FILES
    features/auth/presentation/LoginPage.qml
)
