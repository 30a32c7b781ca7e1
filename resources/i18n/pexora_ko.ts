<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>AKeySetting</name>
    <message>
        <source>AI大模型</source>
        <translation>AI 모델</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>음성 입력</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>음성 도우미</translation>
    </message>
    <message>
        <source>截屏翻译</source>
        <translation>화면 번역</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>回退</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>返回桌面</source>
        <translation>바탕화면 보기</translation>
    </message>
    <message>
        <source>一键百度</source>
        <translation>원클릭 검색</translation>
    </message>
    <message>
        <source>一键打开网页</source>
        <translation>웹페이지 열기</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>사용자 지정 버튼</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>길게 누르기</translation>
    </message>
    <message>
        <source>短按</source>
        <translation>짧게 누르기</translation>
    </message>
</context>
<context>
    <name>AiSetting</name>
    <message>
        <source>设置</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>百度</source>
        <translation>바이두</translation>
    </message>
    <message>
        <source>谷歌</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>必应</source>
        <translation>Bing</translation>
    </message>
    <message>
        <source>动态打字模式</source>
        <translation>말하는 동안 입력</translation>
    </message>
    <message>
        <source>整句输入</source>
        <translation>문장 단위 입력</translation>
    </message>
    <message>
        <source>语音识别设置</source>
        <translation>음성 인식</translation>
    </message>
    <message>
        <source>识别带标点</source>
        <translation>문장 부호 추가</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>인식 언어</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>음성 검색</translation>
    </message>
    <message>
        <source>搜索引擎</source>
        <translation>검색 엔진</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>입력 설정</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>입력 모드</translation>
    </message>
</context>
<context>
    <name>CaMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>메인 창</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>调试信息</source>
        <translation>디버그 정보</translation>
    </message>
    <message>
        <source>设备连接中</source>
        <translation>장치 연결 중</translation>
    </message>
    <message>
        <source>设备关闭了</source>
        <translation>장치가 닫혔습니다</translation>
    </message>
    <message>
        <source>设备已经连接，自动断开当前模式</source>
        <translation>장치가 이미 연결되어 있어 현재 모드를 끊습니다</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>장치 연결</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>연결 끊기</translation>
    </message>
    <message>
        <source>切换模式需要手动重新连接设备</source>
        <translation>모드를 바꾼 뒤에는 장치를 직접 다시 연결하세요</translation>
    </message>
    <message>
        <source>日志窗口</source>
        <translation>로그 창</translation>
    </message>
    <message>
        <source>查询设备信息</source>
        <translation>장치 정보 조회</translation>
    </message>
    <message>
        <source>滚轮弹开</source>
        <translation>휠로 URL 열기</translation>
    </message>
    <message>
        <source>滚轮弹关</source>
        <translation>휠로 아무것도 열지 않음</translation>
    </message>
    <message>
        <source>开启录音</source>
        <translation>녹음 시작</translation>
    </message>
    <message>
        <source>停止录音</source>
        <translation>녹음 중지</translation>
    </message>
    <message>
        <source>播放录音</source>
        <translation>녹음 재생</translation>
    </message>
    <message>
        <source>解码数据</source>
        <translation>데이터 디코딩</translation>
    </message>
    <message>
        <source>按键信息</source>
        <translation>버튼 정보</translation>
    </message>
    <message>
        <source>按键测试</source>
        <translation>버튼 테스트</translation>
    </message>
    <message>
        <source>语音听写</source>
        <translation>음성 받아쓰기</translation>
    </message>
    <message>
        <source>松开语音听写</source>
        <translation>음성 받아쓰기 놓기</translation>
    </message>
    <message>
        <source>翻译听写</source>
        <translation>번역 받아쓰기</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>松开翻译听写</source>
        <translation>번역 받아쓰기 놓기</translation>
    </message>
    <message>
        <source>鼠标型号：%1;连接模式：%2;sn: %3; 电量：%4; 固件版本：%5; DPI：%6; 滚轮开关：%7</source>
        <translation>마우스 모델: %1; 연결 모드: %2; SN: %3; 배터리: %4; 펌웨어: %5; DPI: %6; 휠 스위치: %7</translation>
    </message>
    <message>
        <source>按下了翻译键；次数：</source>
        <translation>번역 버튼 누름; 횟수: </translation>
    </message>
    <message>
        <source>抬起了翻译键；次数：</source>
        <translation>번역 버튼 뗌; 횟수: </translation>
    </message>
    <message>
        <source>按下了语音键；次数：</source>
        <translation>음성 버튼 누름; 횟수: </translation>
    </message>
    <message>
        <source>抬起了语音键；次数：</source>
        <translation>음성 버튼 뗌; 횟수: </translation>
    </message>
    <message>
        <source>按下了搜索键；次数：</source>
        <translation>검색 버튼 누름; 횟수: </translation>
    </message>
    <message>
        <source>抬起了搜索键；次数：</source>
        <translation>검색 버튼 뗌; 횟수: </translation>
    </message>
</context>
<context>
    <name>DialogIns</name>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>添加个性化指令</source>
        <translation>사용자 지정 명령 추가</translation>
    </message>
    <message>
        <source>语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹</source>
        <translation>음성 명령 + 폴더 선택 → 명령을 말하면 폴더가 열립니다</translation>
    </message>
    <message>
        <source>语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用</source>
        <translation>음성 명령 + 앱 파일 선택 → 명령을 말하면 앱이 시작됩니다</translation>
    </message>
    <message>
        <source>语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页</source>
        <translation>음성 명령 + 전체 주소 입력 (https://...) → 명령을 말하면 웹페이지가 열립니다</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>명령 유형</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>음성 명령</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>실행 대상</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>앱</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>웹사이트</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>添加语音指令</source>
        <translation>음성 명령 추가</translation>
    </message>
</context>
<context>
    <name>FunControlCenter</name>
    <message>
        <source>语音输入</source>
        <translation>음성 입력</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>음성 검색</translation>
    </message>
    <message>
        <source>AI语音助手</source>
        <translation>AI 음성 비서</translation>
    </message>
    <message>
        <source>识别文字为空</source>
        <translation>인식된 텍스트가 없습니다</translation>
    </message>
</context>
<context>
    <name>ImageView</name>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>InsSetting</name>
    <message>
        <source>Form</source>
        <translation>양식</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>file</source>
        <translation>앱</translation>
    </message>
    <message>
        <source>website</source>
        <translation>웹사이트</translation>
    </message>
    <message>
        <source>+添加指令</source>
        <translation>+명령 추가</translation>
    </message>
    <message>
        <source>指令类别</source>
        <translation>명령 유형</translation>
    </message>
    <message>
        <source>语音指令</source>
        <translation>음성 명령</translation>
    </message>
    <message>
        <source>执行目标</source>
        <translation>실행 대상</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>%1指令执行失败，请检查执行路径</source>
        <translation>&quot;%1&quot; 명령을 실행하지 못했습니다. 실행 대상을 확인하세요</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>열기</translation>
    </message>
</context>
<context>
    <name>LanguageListWidget</name>
    <message>
        <source>语音识别</source>
        <translation>음성 인식</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>截图识别</source>
        <translation>스크린샷 인식</translation>
    </message>
    <message>
        <source>截图翻译</source>
        <translation>스크린샷 번역</translation>
    </message>
    <message>
        <source>划词识别</source>
        <translation>선택 텍스트 인식</translation>
    </message>
    <message>
        <source>划词翻译</source>
        <translation>선택 텍스트 번역</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>버튼 설정</translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <source>日志窗口</source>
        <translation>로그 창</translation>
    </message>
    <message>
        <source>输出至窗口</source>
        <translation>창에 출력</translation>
    </message>
    <message>
        <source>输出至文件</source>
        <translation>파일에 출력</translation>
    </message>
    <message>
        <source>输出至Debug</source>
        <translation>Debug에 출력</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>로그 지우기</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>업데이트되었습니다</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>마우스 설정</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>스마트 설정</translation>
    </message>
    <message>
        <source>翻译设置</source>
        <translation>번역 설정</translation>
    </message>
    <message>
        <source>云指令设置</source>
        <translation>클라우드 명령</translation>
    </message>
    <message>
        <source>软件设置</source>
        <translation>소프트웨어 설정</translation>
    </message>
    <message>
        <source>使用指南</source>
        <translation>사용 가이드</translation>
    </message>
    <message>
        <source>AI Client</source>
        <translation>AI 클라이언트</translation>
    </message>
    <message>
        <source>AI大模型</source>
        <translation>AI 모델</translation>
    </message>
    <message>
        <source>AI导航</source>
        <translation>AI 내비게이션</translation>
    </message>
    <message>
        <source>会议纪要</source>
        <translation>회의록</translation>
    </message>
    <message>
        <source>确定退出此程序吗?</source>
        <translation>프로그램을 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>모델: </translation>
    </message>
    <message>
        <source>连接模式</source>
        <translation>연결 모드</translation>
    </message>
    <message>
        <source>电池电量:</source>
        <translation>배터리:</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>日志目录</source>
        <translation>로그 폴더</translation>
    </message>
    <message>
        <source>低电量警告</source>
        <translation>배터리 부족</translation>
    </message>
    <message>
        <source>电量仅剩 %1%，请及时充电！</source>
        <translation>배터리가 %1% 남았습니다. 곧 충전해 주세요!</translation>
    </message>
    <message>
        <source>连接服务器异常！请联系客服</source>
        <translation>서버 연결에 문제가 있습니다! 고객센터에 문의해 주세요</translation>
    </message>
    <message>
        <source>check sever error code:</source>
        <translation>서버 오류 코드:</translation>
    </message>
</context>
<context>
    <name>MeetingList</name>
    <message>
        <source>创建会议记录</source>
        <translation>회의 기록 만들기</translation>
    </message>
    <message>
        <source>会议名称</source>
        <translation>회의 이름</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>회의 시간</translation>
    </message>
    <message>
        <source>会议内容</source>
        <translation>회의 내용</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>작업</translation>
    </message>
    <message>
        <source>数据库错误</source>
        <translation>데이터베이스 오류</translation>
    </message>
    <message>
        <source>无法打开数据库文件</source>
        <translation>데이터베이스 파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>初始化数据表失败</source>
        <translation>데이터 테이블 초기화에 실패했습니다</translation>
    </message>
</context>
<context>
    <name>MeetingMinutes</name>
    <message>
        <source>会议实录</source>
        <translation>회의록</translation>
    </message>
    <message>
        <source>实时会议内容</source>
        <translation>실시간 회의 내용</translation>
    </message>
    <message>
        <source>Meeting recording</source>
        <translation>회의 녹음</translation>
    </message>
    <message>
        <source>Conference translation</source>
        <translation>회의 번역</translation>
    </message>
    <message>
        <source>AI会议总结</source>
        <translation>AI 회의 요약</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>클립보드에 복사</translation>
    </message>
    <message>
        <source>Export to Word</source>
        <translation>Word로 내보내기</translation>
    </message>
    <message>
        <source>AI Summary</source>
        <translation>AI 요약</translation>
    </message>
    <message>
        <source>Export to word</source>
        <translation>Word로 내보내기</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>기록 중지</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>기록 시작</translation>
    </message>
    <message>
        <source>导出Word文档</source>
        <translation>Word 문서로 내보내기</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)</source>
        <translation>Word 문서 (*.doc *.docx)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>无法创建文件: </source>
        <translation>파일을 만들 수 없습니다: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>성공</translation>
    </message>
    <message>
        <source>文档已成功导出到:
</source>
        <translation>문서를 내보냈습니다:
</translation>
    </message>
</context>
<context>
    <name>OcrClient</name>
    <message>
        <source>文字识别失败：无法读取截图</source>
        <translation>텍스트 인식 실패: 스크린샷을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务未配置</source>
        <translation>텍스트 인식 실패: 인식 서비스가 설정되지 않았습니다</translation>
    </message>
    <message>
        <source>文字识别失败：无法读取识别服务的回复</source>
        <translation>텍스트 인식 실패: 인식 서비스의 응답을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>文字识别失败：识别服务返回错误码 %1</source>
        <translation>텍스트 인식 실패: 인식 서비스가 오류 코드 %1을(를) 반환했습니다</translation>
    </message>
</context>
<context>
    <name>ScreenView</name>
    <message>
        <source>提取文字(O)</source>
        <translation>텍스트 추출(O)</translation>
    </message>
    <message>
        <source>翻译(T)</source>
        <translation>번역(T)</translation>
    </message>
    <message>
        <source>保存到文件(S)</source>
        <translation>파일로 저장(S)</translation>
    </message>
    <message>
        <source>复制到剪贴板(Enter)</source>
        <translation>클립보드에 복사(Enter)</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>채우기</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>색 선택</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>이미지 저장</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>语音识别语种</source>
        <translation>음성 인식 언어</translation>
    </message>
    <message>
        <source>语音翻译语种</source>
        <translation>음성 번역 언어</translation>
    </message>
    <message>
        <source>截图识别语种</source>
        <translation>스크린샷 인식 언어</translation>
    </message>
    <message>
        <source>截图翻译语种</source>
        <translation>스크린샷 번역 언어</translation>
    </message>
    <message>
        <source>划词识别语种</source>
        <translation>선택 텍스트 인식 언어</translation>
    </message>
    <message>
        <source>划词翻译语种</source>
        <translation>선택 텍스트 번역 언어</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>선택</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>按键设置</source>
        <translation>버튼 설정</translation>
    </message>
    <message>
        <source>DPI设置</source>
        <translation>DPI 설정</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>연결된 장치 없음</translation>
    </message>
    <message>
        <source>检查蓝牙是否打开</source>
        <translation>블루투스가 켜져 있는지 확인하세요</translation>
    </message>
    <message>
        <source>检查接收器是否被拔出</source>
        <translation>수신기가 빠지지 않았는지 확인하세요</translation>
    </message>
    <message>
        <source>检查设备是否开机</source>
        <translation>마우스 전원이 켜져 있는지 확인하세요</translation>
    </message>
    <message>
        <source>尝试连接</source>
        <translation>연결 시도</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>음성 버튼</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>번역 버튼</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>도우미 버튼</translation>
    </message>
    <message>
        <source>滚轮键设置</source>
        <translation>휠 버튼</translation>
    </message>
    <message>
        <source>自定义键设置</source>
        <translation>사용자 지정 버튼</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>음성 입력</translation>
    </message>
    <message>
        <source>AI键</source>
        <translation>AI 버튼</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>语音搜索</source>
        <translation>음성 검색</translation>
    </message>
</context>
<context>
    <name>ShortcutLineEdit</name>
    <message>
        <source>按下快捷键...</source>
        <translation>단축키를 누르세요...</translation>
    </message>
    <message>
        <source>清除快捷键</source>
        <translation>단축키 지우기</translation>
    </message>
</context>
<context>
    <name>SystemSetting</name>
    <message>
        <source>通用设置</source>
        <translation>일반 설정</translation>
    </message>
    <message>
        <source>显示语言</source>
        <translation>표시 언어</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>소프트웨어 버전</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>로그인 시 시작</translation>
    </message>
    <message>
        <source>日志记录</source>
        <translation>로그 기록</translation>
    </message>
    <message>
        <source>日志上传</source>
        <translation>로그 업로드</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>하드웨어</translation>
    </message>
    <message>
        <source>固件版本号</source>
        <translation>펌웨어 버전</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>업로드</translation>
    </message>
    <message>
        <source>成功</source>
        <translation> 성공</translation>
    </message>
    <message>
        <source>失败</source>
        <translation> 실패</translation>
    </message>
    <message>
        <source>The server is busy. Please try again later.</source>
        <translation>서버가 혼잡합니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>No log file was detected.</source>
        <translation>로그 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
</context>
<context>
    <name>TraDialogue</name>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>正在识别语音</source>
        <translation>음성 인식 중...</translation>
    </message>
    <message>
        <source>图片识别-文字识别</source>
        <translation>이미지 텍스트 인식</translation>
    </message>
    <message>
        <source>图片识别-文字翻译</source>
        <translation>이미지 텍스트 번역</translation>
    </message>
    <message>
        <source>划词识别-文字翻译</source>
        <translation>선택 텍스트 번역</translation>
    </message>
</context>
<context>
    <name>TraSetting</name>
    <message>
        <source>设置</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>语音翻译设置</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>识别语种</source>
        <translation>인식 언어</translation>
    </message>
    <message>
        <source>翻译语种</source>
        <translation>번역 언어</translation>
    </message>
    <message>
        <source>划词翻译设置</source>
        <translation>선택 텍스트 번역</translation>
    </message>
    <message>
        <source>截图翻译设置</source>
        <translation>스크린샷 번역</translation>
    </message>
    <message>
        <source>快捷键：Alt+x</source>
        <translation>단축키: Alt+X</translation>
    </message>
</context>
<context>
    <name>UpdateDialogue</name>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>立即下载</source>
        <translation>지금 다운로드</translation>
    </message>
    <message>
        <source>检查到新版了</source>
        <translation>새 버전이 있습니다</translation>
    </message>
    <message>
        <source>正在检查...</source>
        <translation>확인 중...</translation>
    </message>
    <message>
        <source>网络错误：</source>
        <translation>네트워크 오류: </translation>
    </message>
    <message>
        <source>检测到有最新的版本：</source>
        <translation>최신 버전: </translation>
    </message>
    <message>
        <source>已经是最新的了</source>
        <translation>최신 버전입니다</translation>
    </message>
    <message>
        <source>安装包校验失败</source>
        <translation>설치 파일 검증 실패</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>地址错误</source>
        <translation>잘못된 다운로드 주소</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>파일을 만들 수 없습니다</translation>
    </message>
</context>
<context>
    <name>VoiceTraAssSetting</name>
    <message>
        <source>请选择</source>
        <translation>선택 안 함</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>显示桌面</source>
        <translation>바탕화면 보기</translation>
    </message>
    <message>
        <source>语音输入</source>
        <translation>음성 입력</translation>
    </message>
    <message>
        <source>语音翻译</source>
        <translation>음성 번역</translation>
    </message>
    <message>
        <source>语音助手</source>
        <translation>음성 도우미</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>按键设置</source>
        <translation>버튼 설정</translation>
    </message>
    <message>
        <source>单击按键功能</source>
        <translation>클릭 기능</translation>
    </message>
    <message>
        <source>长按按键功能</source>
        <translation>길게 누르기 기능</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>단축키</translation>
    </message>
    <message>
        <source>助手键设置</source>
        <translation>도우미 버튼</translation>
    </message>
    <message>
        <source>翻译键设置</source>
        <translation>번역 버튼</translation>
    </message>
    <message>
        <source>语音键设置</source>
        <translation>음성 버튼</translation>
    </message>
</context>
<context>
    <name>WheelSetting</name>
    <message>
        <source>滚轮键设置</source>
        <translation>휠 버튼</translation>
    </message>
    <message>
        <source>弹出网址</source>
        <translation>URL 열기</translation>
    </message>
    <message>
        <source>不弹出网址</source>
        <translation>URL 열지 않음</translation>
    </message>
</context>
<context>
    <name>XFYunWebApiDomestic</name>
    <message>
        <source>您好像没有说话或者按键时间过短</source>
        <translation>말씀하지 않으셨거나 버튼을 너무 짧게 누르신 것 같습니다</translation>
    </message>
</context>
<context>
    <name>tipsDlg</name>
    <message>
        <source>设备还未通信，不能使用语音</source>
        <translation>장치가 아직 연결되지 않아 음성을 사용할 수 없습니다</translation>
    </message>
</context>
</TS>
