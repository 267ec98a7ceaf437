; The installer's own texts in each of its languages. The pages NSIS provides
; come from NSIS's language files; skyloom.nsi names the languages.

; English
LangString SKY_WELCOME ${LANG_ENGLISH} "Setup will install ${PRODUCT} ${VERSION}, the astronomical wallpaper generator, for your user account.$\r$\n$\r$\nNo administrator rights are needed. Skyloom will start whenever you log on and give your desktop a new space scene on the schedule you choose.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_ENGLISH} "Start Skyloom now"
LangString SKY_SHOW_HELP ${LANG_ENGLISH} "Show the help page"
LangString SKY_LOGON_SECTION ${LANG_ENGLISH} "Start Skyloom when I log on"
LangString SKY_MAIN_INFO ${LANG_ENGLISH} "The Skyloom program, its languages and help, and the command-line renderer skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_ENGLISH} "Skyloom starts when you log on to Windows and makes a new wallpaper then."
LangString SKY_STILL_RUNNING ${LANG_ENGLISH} "Skyloom is still running. Please exit it from its icon in the notification area, then choose Retry."
LangString SKY_STILL_RUNNING_SHORT ${LANG_ENGLISH} "Skyloom is still running."

; Czech
LangString SKY_WELCOME ${LANG_CZECH} "Instalační program nainstaluje ${PRODUCT} ${VERSION}, generátor astronomických tapet, pro váš uživatelský účet.$\r$\n$\r$\nNejsou potřeba práva správce. Skyloom se spustí při každém přihlášení a podle zvoleného plánu dá vaší ploše novou vesmírnou scénu.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_CZECH} "Spustit Skyloom nyní"
LangString SKY_SHOW_HELP ${LANG_CZECH} "Zobrazit stránku nápovědy"
LangString SKY_LOGON_SECTION ${LANG_CZECH} "Spouštět Skyloom při přihlášení"
LangString SKY_MAIN_INFO ${LANG_CZECH} "Program Skyloom, jeho jazyky a nápověda a program pro příkazový řádek skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_CZECH} "Skyloom se spustí při přihlášení do Windows a vytvoří novou tapetu."
LangString SKY_STILL_RUNNING ${LANG_CZECH} "Skyloom stále běží. Ukončete jej pomocí jeho ikony v oznamovací oblasti a potom zvolte Opakovat."
LangString SKY_STILL_RUNNING_SHORT ${LANG_CZECH} "Skyloom stále běží."

; Danish
LangString SKY_WELCOME ${LANG_DANISH} "Installationsprogrammet installerer ${PRODUCT} ${VERSION}, generatoren til astronomiske baggrunde, for din brugerkonto.$\r$\n$\r$\nDer kræves ingen administratorrettigheder. Skyloom starter, hver gang du logger på, og giver dit skrivebord en ny rumscene efter den plan, du vælger.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_DANISH} "Start Skyloom nu"
LangString SKY_SHOW_HELP ${LANG_DANISH} "Vis hjælpesiden"
LangString SKY_LOGON_SECTION ${LANG_DANISH} "Start Skyloom, når jeg logger på"
LangString SKY_MAIN_INFO ${LANG_DANISH} "Programmet Skyloom, dets sprog og hjælp samt kommandolinjeprogrammet skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_DANISH} "Skyloom starter, når du logger på Windows, og laver så en ny baggrund."
LangString SKY_STILL_RUNNING ${LANG_DANISH} "Skyloom kører stadig. Afslut det fra dets ikon i meddelelsesområdet, og vælg derefter Prøv igen."
LangString SKY_STILL_RUNNING_SHORT ${LANG_DANISH} "Skyloom kører stadig."

; Dutch
LangString SKY_WELCOME ${LANG_DUTCH} "Setup installeert ${PRODUCT} ${VERSION}, de generator van astronomische achtergronden, voor uw gebruikersaccount.$\r$\n$\r$\nBeheerdersrechten zijn niet nodig. Skyloom start telkens wanneer u zich aanmeldt en geeft uw bureaublad volgens het schema dat u kiest een nieuwe ruimtescène.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_DUTCH} "Skyloom nu starten"
LangString SKY_SHOW_HELP ${LANG_DUTCH} "De Help-pagina weergeven"
LangString SKY_LOGON_SECTION ${LANG_DUTCH} "Skyloom starten bij aanmelden"
LangString SKY_MAIN_INFO ${LANG_DUTCH} "Het programma Skyloom, de talen en de Help, en het opdrachtregelprogramma skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_DUTCH} "Skyloom start wanneer u zich aanmeldt bij Windows en maakt dan een nieuwe achtergrond."
LangString SKY_STILL_RUNNING ${LANG_DUTCH} "Skyloom is nog actief. Sluit het af via het pictogram in het systeemvak en kies daarna Opnieuw."
LangString SKY_STILL_RUNNING_SHORT ${LANG_DUTCH} "Skyloom is nog actief."

; Finnish
LangString SKY_WELCOME ${LANG_FINNISH} "Asennusohjelma asentaa käyttäjätilillesi ${PRODUCT} ${VERSION} -ohjelman, joka luo tähtitaivaan taustakuvia.$\r$\n$\r$\nJärjestelmänvalvojan oikeuksia ei tarvita. Skyloom käynnistyy aina kirjautuessasi ja vaihtaa työpöydällesi uuden avaruusnäkymän valitsemasi aikataulun mukaan.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_FINNISH} "Käynnistä Skyloom nyt"
LangString SKY_SHOW_HELP ${LANG_FINNISH} "Näytä ohjesivu"
LangString SKY_LOGON_SECTION ${LANG_FINNISH} "Käynnistä Skyloom kirjautuessani"
LangString SKY_MAIN_INFO ${LANG_FINNISH} "Skyloom-ohjelma, sen kielet ja ohje sekä komentoriviohjelma skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_FINNISH} "Skyloom käynnistyy, kun kirjaudut Windowsiin, ja luo silloin uuden taustakuvan."
LangString SKY_STILL_RUNNING ${LANG_FINNISH} "Skyloom on yhä käynnissä. Lopeta se ilmaisinalueella olevasta kuvakkeesta ja valitse sitten Yritä uudelleen."
LangString SKY_STILL_RUNNING_SHORT ${LANG_FINNISH} "Skyloom on yhä käynnissä."

; French
LangString SKY_WELCOME ${LANG_FRENCH} "Le programme d'installation va installer ${PRODUCT} ${VERSION}, le générateur de fonds d'écran astronomiques, pour votre compte d'utilisateur.$\r$\n$\r$\nAucun droit d'administrateur n'est nécessaire. Skyloom démarrera à chaque ouverture de session et donnera à votre bureau une nouvelle scène spatiale selon la fréquence que vous choisissez.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_FRENCH} "Démarrer Skyloom maintenant"
LangString SKY_SHOW_HELP ${LANG_FRENCH} "Afficher la page d'aide"
LangString SKY_LOGON_SECTION ${LANG_FRENCH} "Démarrer Skyloom à l'ouverture de session"
LangString SKY_MAIN_INFO ${LANG_FRENCH} "Le programme Skyloom, ses langues et son aide, ainsi que le programme en ligne de commande skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_FRENCH} "Skyloom démarre à l'ouverture de session Windows et crée alors un nouveau fond d'écran."
LangString SKY_STILL_RUNNING ${LANG_FRENCH} "Skyloom est toujours en cours d'exécution. Quittez-le depuis son icône dans la zone de notification, puis choisissez Réessayer."
LangString SKY_STILL_RUNNING_SHORT ${LANG_FRENCH} "Skyloom est toujours en cours d'exécution."

; German
LangString SKY_WELCOME ${LANG_GERMAN} "Setup installiert ${PRODUCT} ${VERSION}, den Generator astronomischer Hintergrundbilder, für Ihr Benutzerkonto.$\r$\n$\r$\nAdministratorrechte sind nicht erforderlich. Skyloom startet bei jeder Anmeldung und gibt Ihrem Desktop nach dem Zeitplan, den Sie wählen, ein neues Bild aus dem Weltraum.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_GERMAN} "Skyloom jetzt starten"
LangString SKY_SHOW_HELP ${LANG_GERMAN} "Hilfeseite anzeigen"
LangString SKY_LOGON_SECTION ${LANG_GERMAN} "Skyloom bei der Anmeldung starten"
LangString SKY_MAIN_INFO ${LANG_GERMAN} "Das Programm Skyloom, seine Sprachen und seine Hilfe sowie das Befehlszeilenprogramm skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_GERMAN} "Skyloom startet bei der Anmeldung an Windows und erstellt dann ein neues Hintergrundbild."
LangString SKY_STILL_RUNNING ${LANG_GERMAN} "Skyloom läuft noch. Bitte beenden Sie es über sein Symbol im Infobereich und wählen Sie dann „Wiederholen“."
LangString SKY_STILL_RUNNING_SHORT ${LANG_GERMAN} "Skyloom läuft noch."

; Greek
LangString SKY_WELCOME ${LANG_GREEK} "Η εγκατάσταση θα εγκαταστήσει το ${PRODUCT} ${VERSION}, τη γεννήτρια αστρονομικών φόντων, για τον λογαριασμό χρήστη σας.$\r$\n$\r$\nΔεν απαιτούνται δικαιώματα διαχειριστή. Το Skyloom θα ξεκινά κάθε φορά που συνδέεστε και θα δίνει στην επιφάνεια εργασίας σας μια νέα εικόνα του διαστήματος σύμφωνα με το πρόγραμμα που επιλέγετε.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_GREEK} "Εκκίνηση του Skyloom τώρα"
LangString SKY_SHOW_HELP ${LANG_GREEK} "Εμφάνιση της σελίδας βοήθειας"
LangString SKY_LOGON_SECTION ${LANG_GREEK} "Εκκίνηση του Skyloom κατά τη σύνδεση"
LangString SKY_MAIN_INFO ${LANG_GREEK} "Το πρόγραμμα Skyloom, οι γλώσσες και η βοήθειά του, καθώς και το πρόγραμμα γραμμής εντολών skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_GREEK} "Το Skyloom ξεκινά όταν συνδέεστε στα Windows και δημιουργεί τότε ένα νέο φόντο."
LangString SKY_STILL_RUNNING ${LANG_GREEK} "Το Skyloom εκτελείται ακόμη. Τερματίστε το από το εικονίδιό του στην περιοχή ειδοποιήσεων και, στη συνέχεια, επιλέξτε «Επανάληψη»."
LangString SKY_STILL_RUNNING_SHORT ${LANG_GREEK} "Το Skyloom εκτελείται ακόμη."

; Hungarian
LangString SKY_WELCOME ${LANG_HUNGARIAN} "A telepítő a felhasználói fiókjához telepíti a(z) ${PRODUCT} ${VERSION} csillagászati háttérkép-készítőt.$\r$\n$\r$\nNincs szükség rendszergazdai jogokra. A Skyloom minden bejelentkezéskor elindul, és a választott ütemezés szerint új űrbeli képet tesz az asztalra.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_HUNGARIAN} "A Skyloom indítása most"
LangString SKY_SHOW_HELP ${LANG_HUNGARIAN} "A súgóoldal megnyitása"
LangString SKY_LOGON_SECTION ${LANG_HUNGARIAN} "A Skyloom indítása bejelentkezéskor"
LangString SKY_MAIN_INFO ${LANG_HUNGARIAN} "A Skyloom program, nyelvei és súgója, valamint a skyloom_render.exe parancssori képkészítő."
LangString SKY_LOGON_INFO ${LANG_HUNGARIAN} "A Skyloom elindul, amikor bejelentkezik a Windowsba, és ekkor új háttérképet készít."
LangString SKY_STILL_RUNNING ${LANG_HUNGARIAN} "A Skyloom még fut. Lépjen ki belőle az értesítési területen lévő ikonjával, majd válassza az Újra gombot."
LangString SKY_STILL_RUNNING_SHORT ${LANG_HUNGARIAN} "A Skyloom még fut."

; Italian
LangString SKY_WELCOME ${LANG_ITALIAN} "Il programma di installazione installerà ${PRODUCT} ${VERSION}, il generatore di sfondi astronomici, per il tuo account utente.$\r$\n$\r$\nNon servono diritti di amministratore. Skyloom si avvierà a ogni accesso e darà al desktop una nuova scena spaziale con la frequenza che scegli.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_ITALIAN} "Avvia Skyloom ora"
LangString SKY_SHOW_HELP ${LANG_ITALIAN} "Mostra la pagina della guida"
LangString SKY_LOGON_SECTION ${LANG_ITALIAN} "Avvia Skyloom all'accesso"
LangString SKY_MAIN_INFO ${LANG_ITALIAN} "Il programma Skyloom, le sue lingue e la sua guida, e il programma a riga di comando skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_ITALIAN} "Skyloom si avvia quando accedi a Windows e crea allora un nuovo sfondo."
LangString SKY_STILL_RUNNING ${LANG_ITALIAN} "Skyloom è ancora in esecuzione. Chiudilo dalla sua icona nell'area di notifica, poi scegli Riprova."
LangString SKY_STILL_RUNNING_SHORT ${LANG_ITALIAN} "Skyloom è ancora in esecuzione."

; Japanese
LangString SKY_WELCOME ${LANG_JAPANESE} "このセットアップは、天体の壁紙を作成する ${PRODUCT} ${VERSION} をお使いのユーザー アカウントにインストールします。$\r$\n$\r$\n管理者権限は必要ありません。Skyloom はログオンするたびに起動し、選択したスケジュールに従ってデスクトップに新しい宇宙の風景を表示します。$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_JAPANESE} "Skyloom を今すぐ起動する"
LangString SKY_SHOW_HELP ${LANG_JAPANESE} "ヘルプ ページを表示する"
LangString SKY_LOGON_SECTION ${LANG_JAPANESE} "ログオン時に Skyloom を起動する"
LangString SKY_MAIN_INFO ${LANG_JAPANESE} "Skyloom プログラム、その言語とヘルプ、およびコマンド ライン レンダラー skyloom_render.exe。"
LangString SKY_LOGON_INFO ${LANG_JAPANESE} "Skyloom は Windows へのログオン時に起動し、その時点で新しい壁紙を作成します。"
LangString SKY_STILL_RUNNING ${LANG_JAPANESE} "Skyloom はまだ実行中です。通知領域のアイコンから Skyloom を終了してから、[再試行] を選択してください。"
LangString SKY_STILL_RUNNING_SHORT ${LANG_JAPANESE} "Skyloom はまだ実行中です。"

; Korean
LangString SKY_WELCOME ${LANG_KOREAN} "설치 프로그램이 천체 배경 화면 생성기 ${PRODUCT} ${VERSION}을(를) 사용자 계정에 설치합니다.$\r$\n$\r$\n관리자 권한은 필요하지 않습니다. Skyloom은 로그온할 때마다 시작되며 선택한 일정에 따라 바탕 화면에 새로운 우주 풍경을 보여 줍니다.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_KOREAN} "지금 Skyloom 시작"
LangString SKY_SHOW_HELP ${LANG_KOREAN} "도움말 페이지 표시"
LangString SKY_LOGON_SECTION ${LANG_KOREAN} "로그온할 때 Skyloom 시작"
LangString SKY_MAIN_INFO ${LANG_KOREAN} "Skyloom 프로그램과 해당 언어 및 도움말, 명령줄 렌더러 skyloom_render.exe입니다."
LangString SKY_LOGON_INFO ${LANG_KOREAN} "Skyloom은 Windows에 로그온할 때 시작되며 그때 새 배경 화면을 만듭니다."
LangString SKY_STILL_RUNNING ${LANG_KOREAN} "Skyloom이 아직 실행 중입니다. 알림 영역의 아이콘에서 Skyloom을 끝낸 다음 [다시 시도]를 선택하십시오."
LangString SKY_STILL_RUNNING_SHORT ${LANG_KOREAN} "Skyloom이 아직 실행 중입니다."

; Norwegian
LangString SKY_WELCOME ${LANG_NORWEGIAN} "Installasjonsprogrammet installerer ${PRODUCT} ${VERSION}, generatoren for astronomiske bakgrunnsbilder, for brukerkontoen din.$\r$\n$\r$\nDu trenger ikke administratorrettigheter. Skyloom starter hver gang du logger på, og gir skrivebordet ditt en ny romscene etter tidsplanen du velger.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_NORWEGIAN} "Start Skyloom nå"
LangString SKY_SHOW_HELP ${LANG_NORWEGIAN} "Vis hjelpesiden"
LangString SKY_LOGON_SECTION ${LANG_NORWEGIAN} "Start Skyloom når jeg logger på"
LangString SKY_MAIN_INFO ${LANG_NORWEGIAN} "Programmet Skyloom, språkene og hjelpen, og kommandolinjeprogrammet skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_NORWEGIAN} "Skyloom starter når du logger på Windows, og lager da et nytt bakgrunnsbilde."
LangString SKY_STILL_RUNNING ${LANG_NORWEGIAN} "Skyloom kjører fortsatt. Avslutt det fra ikonet i varslingsområdet, og velg deretter Prøv på nytt."
LangString SKY_STILL_RUNNING_SHORT ${LANG_NORWEGIAN} "Skyloom kjører fortsatt."

; Polish
LangString SKY_WELCOME ${LANG_POLISH} "Instalator zainstaluje ${PRODUCT} ${VERSION}, generator astronomicznych tapet, dla Twojego konta użytkownika.$\r$\n$\r$\nUprawnienia administratora nie są potrzebne. Skyloom będzie uruchamiany przy każdym logowaniu i zgodnie z wybranym harmonogramem będzie wyświetlać na pulpicie nową kosmiczną scenę.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_POLISH} "Uruchom Skyloom teraz"
LangString SKY_SHOW_HELP ${LANG_POLISH} "Pokaż stronę pomocy"
LangString SKY_LOGON_SECTION ${LANG_POLISH} "Uruchamiaj Skyloom po zalogowaniu"
LangString SKY_MAIN_INFO ${LANG_POLISH} "Program Skyloom, jego języki i pomoc oraz program wiersza poleceń skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_POLISH} "Skyloom uruchamia się po zalogowaniu do systemu Windows i tworzy wtedy nową tapetę."
LangString SKY_STILL_RUNNING ${LANG_POLISH} "Skyloom nadal działa. Zakończ go za pomocą jego ikony w obszarze powiadomień, a następnie wybierz Ponów próbę."
LangString SKY_STILL_RUNNING_SHORT ${LANG_POLISH} "Skyloom nadal działa."

; PortugueseBR
LangString SKY_WELCOME ${LANG_PORTUGUESEBR} "O instalador vai instalar o ${PRODUCT} ${VERSION}, o gerador de papéis de parede astronômicos, para a sua conta de usuário.$\r$\n$\r$\nNão são necessários direitos de administrador. O Skyloom será iniciado sempre que você entrar e dará à sua área de trabalho uma nova cena do espaço na frequência que você escolher.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_PORTUGUESEBR} "Iniciar o Skyloom agora"
LangString SKY_SHOW_HELP ${LANG_PORTUGUESEBR} "Mostrar a página de ajuda"
LangString SKY_LOGON_SECTION ${LANG_PORTUGUESEBR} "Iniciar o Skyloom quando eu entrar"
LangString SKY_MAIN_INFO ${LANG_PORTUGUESEBR} "O programa Skyloom, seus idiomas e sua ajuda, e o programa de linha de comando skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_PORTUGUESEBR} "O Skyloom é iniciado quando você entra no Windows e cria então um novo papel de parede."
LangString SKY_STILL_RUNNING ${LANG_PORTUGUESEBR} "O Skyloom ainda está em execução. Feche-o pelo ícone na área de notificação e escolha Repetir."
LangString SKY_STILL_RUNNING_SHORT ${LANG_PORTUGUESEBR} "O Skyloom ainda está em execução."

; Romanian
LangString SKY_WELCOME ${LANG_ROMANIAN} "Programul de instalare va instala ${PRODUCT} ${VERSION}, generatorul de fundaluri astronomice, pentru contul dvs. de utilizator.$\r$\n$\r$\nNu sunt necesare drepturi de administrator. Skyloom va porni la fiecare conectare și va aduce pe desktop o nouă imagine a spațiului, după programul pe care îl alegeți.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_ROMANIAN} "Porniți Skyloom acum"
LangString SKY_SHOW_HELP ${LANG_ROMANIAN} "Afișați pagina de ajutor"
LangString SKY_LOGON_SECTION ${LANG_ROMANIAN} "Pornire Skyloom la conectare"
LangString SKY_MAIN_INFO ${LANG_ROMANIAN} "Programul Skyloom, limbile și ajutorul său, precum și programul în linie de comandă skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_ROMANIAN} "Skyloom pornește când vă conectați la Windows și creează atunci un fundal nou."
LangString SKY_STILL_RUNNING ${LANG_ROMANIAN} "Skyloom încă rulează. Închideți-l din pictograma sa din zona de notificare, apoi alegeți Reîncercare."
LangString SKY_STILL_RUNNING_SHORT ${LANG_ROMANIAN} "Skyloom încă rulează."

; Russian
LangString SKY_WELCOME ${LANG_RUSSIAN} "Программа установит ${PRODUCT} ${VERSION}, генератор астрономических фоновых рисунков, для вашей учетной записи.$\r$\n$\r$\nПрава администратора не требуются. Skyloom будет запускаться при каждом входе в систему и по выбранному вами расписанию показывать на рабочем столе новую космическую сцену.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_RUSSIAN} "Запустить Skyloom"
LangString SKY_SHOW_HELP ${LANG_RUSSIAN} "Показать справку"
LangString SKY_LOGON_SECTION ${LANG_RUSSIAN} "Запускать Skyloom при входе в систему"
LangString SKY_MAIN_INFO ${LANG_RUSSIAN} "Программа Skyloom, ее языки и справка, а также программа командной строки skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_RUSSIAN} "Skyloom запускается при входе в Windows и сразу создает новый фоновый рисунок."
LangString SKY_STILL_RUNNING ${LANG_RUSSIAN} "Skyloom все еще работает. Закройте его с помощью значка в области уведомлений и нажмите «Повторить»."
LangString SKY_STILL_RUNNING_SHORT ${LANG_RUSSIAN} "Skyloom все еще работает."

; SerbianLatin
LangString SKY_WELCOME ${LANG_SERBIANLATIN} "Instalacija će za vaš korisnički nalog instalirati ${PRODUCT} ${VERSION}, generator astronomskih pozadina.$\r$\n$\r$\nAdministratorska prava nisu potrebna. Skyloom će se pokretati pri svakom prijavljivanju i prema rasporedu koji izaberete postavljati novu svemirsku scenu na radnu površinu.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_SERBIANLATIN} "Pokreni Skyloom sada"
LangString SKY_SHOW_HELP ${LANG_SERBIANLATIN} "Prikaži stranicu pomoći"
LangString SKY_LOGON_SECTION ${LANG_SERBIANLATIN} "Pokreni Skyloom pri prijavljivanju"
LangString SKY_MAIN_INFO ${LANG_SERBIANLATIN} "Program Skyloom, njegovi jezici i pomoć, kao i program komandne linije skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_SERBIANLATIN} "Skyloom se pokreće kada se prijavite na Windows i tada pravi novu pozadinu."
LangString SKY_STILL_RUNNING ${LANG_SERBIANLATIN} "Skyloom je i dalje pokrenut. Zatvorite ga pomoću njegove ikone u sistemskoj traci, a zatim izaberite Pokušaj ponovo."
LangString SKY_STILL_RUNNING_SHORT ${LANG_SERBIANLATIN} "Skyloom je i dalje pokrenut."

; SimpChinese
LangString SKY_WELCOME ${LANG_SIMPCHINESE} "安装程序将为您的用户帐户安装天文壁纸生成器 ${PRODUCT} ${VERSION}。$\r$\n$\r$\n无需管理员权限。Skyloom 将在您每次登录时启动，并按您选择的计划为桌面换上新的太空景象。$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_SIMPCHINESE} "立即启动 Skyloom"
LangString SKY_SHOW_HELP ${LANG_SIMPCHINESE} "显示帮助页面"
LangString SKY_LOGON_SECTION ${LANG_SIMPCHINESE} "登录时启动 Skyloom"
LangString SKY_MAIN_INFO ${LANG_SIMPCHINESE} "Skyloom 程序及其语言和帮助，以及命令行渲染程序 skyloom_render.exe。"
LangString SKY_LOGON_INFO ${LANG_SIMPCHINESE} "Skyloom 在您登录 Windows 时启动，并在此时生成新壁纸。"
LangString SKY_STILL_RUNNING ${LANG_SIMPCHINESE} "Skyloom 仍在运行。请通过通知区域中的图标退出 Skyloom，然后选择“重试”。"
LangString SKY_STILL_RUNNING_SHORT ${LANG_SIMPCHINESE} "Skyloom 仍在运行。"

; Slovak
LangString SKY_WELCOME ${LANG_SLOVAK} "Sprievodca nainštaluje ${PRODUCT} ${VERSION}, generátor astronomických tapiet, pre vaše používateľské konto.$\r$\n$\r$\nNie sú potrebné práva správcu. Skyloom sa spustí pri každom prihlásení a podľa zvoleného plánu dá vašej pracovnej ploche novú vesmírnu scénu.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_SLOVAK} "Spustiť Skyloom teraz"
LangString SKY_SHOW_HELP ${LANG_SLOVAK} "Zobraziť stránku Pomocníka"
LangString SKY_LOGON_SECTION ${LANG_SLOVAK} "Spúšťať Skyloom pri prihlásení"
LangString SKY_MAIN_INFO ${LANG_SLOVAK} "Program Skyloom, jeho jazyky a Pomocník a program príkazového riadka skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_SLOVAK} "Skyloom sa spustí pri prihlásení do Windows a vtedy vytvorí novú tapetu."
LangString SKY_STILL_RUNNING ${LANG_SLOVAK} "Skyloom je stále spustený. Ukončite ho pomocou jeho ikony v oblasti oznámení a potom vyberte možnosť Opakovať."
LangString SKY_STILL_RUNNING_SHORT ${LANG_SLOVAK} "Skyloom je stále spustený."

; Slovenian
LangString SKY_WELCOME ${LANG_SLOVENIAN} "Namestitveni program bo za vaš uporabniški račun namestil ${PRODUCT} ${VERSION}, generator astronomskih ozadij.$\r$\n$\r$\nSkrbniške pravice niso potrebne. Skyloom se bo zagnal ob vsaki prijavi in po izbranem urniku na namizje postavil nov prizor vesolja.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_SLOVENIAN} "Zaženi Skyloom zdaj"
LangString SKY_SHOW_HELP ${LANG_SLOVENIAN} "Pokaži stran s pomočjo"
LangString SKY_LOGON_SECTION ${LANG_SLOVENIAN} "Zaženi Skyloom ob prijavi"
LangString SKY_MAIN_INFO ${LANG_SLOVENIAN} "Program Skyloom, njegovi jeziki in pomoč ter ukazni program skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_SLOVENIAN} "Skyloom se zažene ob prijavi v Windows in takrat ustvari novo ozadje."
LangString SKY_STILL_RUNNING ${LANG_SLOVENIAN} "Skyloom se še izvaja. Zaprite ga z njegovo ikono v območju za obvestila in nato izberite Poskusi znova."
LangString SKY_STILL_RUNNING_SHORT ${LANG_SLOVENIAN} "Skyloom se še izvaja."

; Spanish
LangString SKY_WELCOME ${LANG_SPANISH} "El programa de instalación instalará ${PRODUCT} ${VERSION}, el generador de fondos de pantalla astronómicos, para su cuenta de usuario.$\r$\n$\r$\nNo se necesitan derechos de administrador. Skyloom se iniciará cada vez que inicie sesión y dará a su escritorio una nueva escena espacial con la frecuencia que elija.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_SPANISH} "Iniciar Skyloom ahora"
LangString SKY_SHOW_HELP ${LANG_SPANISH} "Mostrar la página de ayuda"
LangString SKY_LOGON_SECTION ${LANG_SPANISH} "Iniciar Skyloom al iniciar sesión"
LangString SKY_MAIN_INFO ${LANG_SPANISH} "El programa Skyloom, sus idiomas y su ayuda, y el programa de línea de comandos skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_SPANISH} "Skyloom se inicia al iniciar sesión en Windows y crea entonces un nuevo fondo de pantalla."
LangString SKY_STILL_RUNNING ${LANG_SPANISH} "Skyloom todavía se está ejecutando. Ciérrelo desde su icono en el área de notificación y, a continuación, elija Reintentar."
LangString SKY_STILL_RUNNING_SHORT ${LANG_SPANISH} "Skyloom todavía se está ejecutando."

; Swedish
LangString SKY_WELCOME ${LANG_SWEDISH} "Installationsprogrammet installerar ${PRODUCT} ${VERSION}, generatorn för astronomiska skrivbordsbakgrunder, för ditt användarkonto.$\r$\n$\r$\nDu behöver inga administratörsrättigheter. Skyloom startar varje gång du loggar in och ger ditt skrivbord en ny rymdscen enligt det schema du väljer.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_SWEDISH} "Starta Skyloom nu"
LangString SKY_SHOW_HELP ${LANG_SWEDISH} "Visa hjälpsidan"
LangString SKY_LOGON_SECTION ${LANG_SWEDISH} "Starta Skyloom när jag loggar in"
LangString SKY_MAIN_INFO ${LANG_SWEDISH} "Programmet Skyloom, dess språk och hjälp samt kommandoradsprogrammet skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_SWEDISH} "Skyloom startar när du loggar in i Windows och skapar då en ny skrivbordsbakgrund."
LangString SKY_STILL_RUNNING ${LANG_SWEDISH} "Skyloom körs fortfarande. Avsluta det via ikonen i meddelandefältet och välj sedan Försök igen."
LangString SKY_STILL_RUNNING_SHORT ${LANG_SWEDISH} "Skyloom körs fortfarande."

; Turkish
LangString SKY_WELCOME ${LANG_TURKISH} "Kurulum, astronomik arka plan oluşturucusu ${PRODUCT} ${VERSION} uygulamasını kullanıcı hesabınız için yükleyecek.$\r$\n$\r$\nYönetici hakları gerekmez. Skyloom her oturum açışınızda başlar ve seçtiğiniz zamanlamaya göre masaüstünüze yeni bir uzay manzarası getirir.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_TURKISH} "Skyloom'u şimdi başlat"
LangString SKY_SHOW_HELP ${LANG_TURKISH} "Yardım sayfasını göster"
LangString SKY_LOGON_SECTION ${LANG_TURKISH} "Oturum açtığımda Skyloom'u başlat"
LangString SKY_MAIN_INFO ${LANG_TURKISH} "Skyloom programı, dilleri ve yardımı ile komut satırı çizicisi skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_TURKISH} "Skyloom, Windows'ta oturum açtığınızda başlar ve o anda yeni bir arka plan oluşturur."
LangString SKY_STILL_RUNNING ${LANG_TURKISH} "Skyloom hâlâ çalışıyor. Lütfen bildirim alanındaki simgesinden çıkın, ardından Yeniden Dene'yi seçin."
LangString SKY_STILL_RUNNING_SHORT ${LANG_TURKISH} "Skyloom hâlâ çalışıyor."

; Ukrainian
LangString SKY_WELCOME ${LANG_UKRAINIAN} "Програма встановить ${PRODUCT} ${VERSION}, генератор астрономічних фонових малюнків, для вашого облікового запису.$\r$\n$\r$\nПрава адміністратора не потрібні. Skyloom запускатиметься під час кожного входу в систему й за вибраним вами розкладом показуватиме на робочому столі нову космічну сцену.$\r$\n$\r$\n$_CLICK"
LangString SKY_RUN_NOW ${LANG_UKRAINIAN} "Запустити Skyloom"
LangString SKY_SHOW_HELP ${LANG_UKRAINIAN} "Показати довідку"
LangString SKY_LOGON_SECTION ${LANG_UKRAINIAN} "Запускати Skyloom під час входу в систему"
LangString SKY_MAIN_INFO ${LANG_UKRAINIAN} "Програма Skyloom, її мови й довідка, а також програма командного рядка skyloom_render.exe."
LangString SKY_LOGON_INFO ${LANG_UKRAINIAN} "Skyloom запускається під час входу у Windows і відразу створює новий фоновий малюнок."
LangString SKY_STILL_RUNNING ${LANG_UKRAINIAN} "Skyloom досі працює. Закрийте його за допомогою значка в області сповіщень і натисніть «Повторити»."
LangString SKY_STILL_RUNNING_SHORT ${LANG_UKRAINIAN} "Skyloom досі працює."
