# AI creation: the request for a draft, the chat messages it becomes, the reading of the model's
# answer, the service that turns a request into a draft, and the creation page with its state.
list(APPEND APP_SOURCES
    features/content/ai_creation/model/ai_content_request.h
    features/content/ai_creation/presentation/ai_creation_choices.h
    features/content/ai_creation/presentation/ai_creation_choices.cpp
    features/content/ai_creation/presentation/ai_content_creation_page_controller.h
    features/content/ai_creation/presentation/ai_content_creation_page_controller.cpp
    features/content/ai_creation/provider/ai_creation_view_model.h
    features/content/ai_creation/provider/ai_creation_view_model.cpp
    features/content/ai_creation/service/ai_content_creation_service.h
    features/content/ai_creation/service/ai_content_creation_service.cpp
    features/content/ai_creation/service/ai_content_request_builder.h
    features/content/ai_creation/service/ai_content_request_builder.cpp
    features/content/ai_creation/service/ai_content_response_parser.h
    features/content/ai_creation/service/ai_content_response_parser.cpp
)
list(APPEND APP_QML_FILES
    features/content/ai_creation/presentation/AiContentCreationPage.qml
)
