# The content detail page: the form of one content item with its sections, saving and recording.
list(APPEND APP_SOURCES
    features/content/presentation/content_detail_form.h
    features/content/presentation/content_detail_form.cpp
    features/content/presentation/content_detail_page_controller.h
    features/content/presentation/content_detail_page_controller.cpp
    features/content/presentation/content_source_summary.h
    features/content/presentation/content_source_summary.cpp
    features/content/presentation/content_topics_text.h
    features/content/presentation/content_topics_text.cpp
)
list(APPEND APP_QML_FILES
    features/content/presentation/ContentBasicsSection.qml
    features/content/presentation/ContentDateOnlyField.qml
    features/content/presentation/ContentDetailPage.qml
    features/content/presentation/ContentResponsiveFields.qml
    features/content/presentation/ContentSourceSection.qml
    features/content/presentation/ContentWritingSection.qml
    features/content/presentation/TeleprompterWindowBanner.qml
)
